/*
 * Ties the frame watcher's report to a placement made by the caller: Placed() records the guess
 * and the client corner, and FrameTold() checks both and signals at most one repeat per recorded
 * guess.
 */
#include "TFramedPlacement.h"

#include "TFrameWatch.h"

#include <QWidget>

TFramedPlacement::TFramedPlacement(QWidget* window, TPlaceAgain placeAgain)
    : QObject(window), FWindow(window), FFrameWatch(new TFrameWatch(window)),
      FPlaceAgain(placeAgain) {
    setObjectName(QStringLiteral("FramedPlacement"));
    connect(FFrameWatch, &TFrameWatch::FrameChanged, this, &TFramedPlacement::FrameTold);
}

QMargins TFramedPlacement::Frame(const QWidget* sameManager) const {
    return FFrameWatch->MarginsOr(sameManager);
}

bool TFramedPlacement::FrameKnown() const {
    return FFrameWatch->Known();
}

void TFramedPlacement::Placed() {
    FOnGuess = !FFrameWatch->Known();
    FPlacedClient = FWindow->geometry().topLeft();
}

void TFramedPlacement::FrameTold(const QMargins& frame) {
    if (!FOnGuess)
        return;
    // Cleared before the signal, because a receiver may call Placed() from within it.
    FOnGuess = false;
    const bool moved = FWindow->geometry().topLeft() != FPlacedClient;
    if (FWindow->isVisible() && (FPlaceAgain == Always || !moved))
        emit PlaceAgain(frame);
}
