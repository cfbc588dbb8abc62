/*
 * Puts a window's outer corner at the main window's client corner when it is first shown, after
 * TMainPlace has had its say on the rectangle. The first Show event runs Place, and the first
 * frame report may run it once more, since the outer size depends on the frame margins.
 */
#include "TBesideMainForm.h"

#include "TApplication.h"
#include "TFrameWatch.h"
#include "TMainPlace.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QMainWindow>
#include <QWidget>

TBesideMainForm::TBesideMainForm(QWidget* window)
    : QObject(window), FWindow(window), FFrameWatch(new TFrameWatch(window)) {
    window->installEventFilter(this);
    connect(FFrameWatch, &TFrameWatch::FrameChanged, this, &TBesideMainForm::FrameChanged);
}

QPoint TBesideMainForm::MainClientCorner(const QWidget* mainForm) {
    const auto* mainWindow = qobject_cast<const QMainWindow*>(mainForm);
    const QWidget* client =
        mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : mainForm;
    return client->mapToGlobal(QPoint(0, 0));
}

bool TBesideMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow && event->type() == QEvent::Show && !FPlaced) {
        // Set even when Place finds no visible main window, so later showings leave the window
        // where it is.
        FPlaced = true;
        Place();
    }
    return false;
}

void TBesideMainForm::Place() {
    const QWidget* mainForm = TApplication::MainFormNow();
    if (!FWindow || !mainForm || !mainForm->isVisible())
        return;
    const QMargins frame = FFrameWatch->MarginsOr(mainForm);
    const QRect outer(MainClientCorner(mainForm), FWindow->size().grownBy(frame));
    PlaceOuterCorner(FWindow, TMainPlace::Of(mainForm).KeptOnWorkArea(outer), frame);
    // Read back after placing, so FrameChanged can tell by comparison whether the window has been
    // moved since.
    FPlacedClient = FWindow->geometry().topLeft();
}

void TBesideMainForm::FrameChanged() {
    // Placed on the main window's frame as a guess; the window's own, once told, settles it,
    // unless the user has moved the window meanwhile.
    if (FFrameReported)
        return;
    FFrameReported = true;
    if (FPlaced && FWindow && FWindow->isVisible() &&
        FWindow->geometry().topLeft() == FPlacedClient)
        Place();
}
