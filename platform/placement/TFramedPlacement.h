#pragma once

#include "setupctrls_export.h"

#include <QMargins>
#include <QObject>
#include <QPoint>

class QWidget;
class TFrameWatch;

// A window placed by its outer rectangle before the window manager has framed it is placed on a
// guess of its frame (another window's, or none). Once the window manager tells the real frame,
// the placement is made again on it, unless the user has moved the window meanwhile (or, for a
// window placed at each showing, in any case); later changes of the frame leave the user's place
// alone. Owned by the window.
class SETUPCTRLS_TESTS_EXPORT TFramedPlacement : public QObject {
    Q_OBJECT

public:
    enum TPlaceAgain {
        UnlessMoved,
        // For a window the program places each time it shows it: the first report comes as the
        // window is mapped, and passing places told on the way are no user's.
        Always
    };
    explicit TFramedPlacement(QWidget* window, TPlaceAgain placeAgain = UnlessMoved);

    // The window's frame as told, or until then the frame of `sameManager`, a shown window
    // decorated by the same window manager.
    QMargins Frame(const QWidget* sameManager) const;
    // Whether the window manager has told the frame yet.
    bool FrameKnown() const;

    // To be called after each placement: one made before the frame was known is made again once
    // it is, through PlaceAgain.
    void Placed();

signals:
    // The frame has been told after a placement on a guess, and the user has not moved the window
    // since: the placement is to be made again on `frame`.
    void PlaceAgain(const QMargins& frame);

private:
    void FrameTold(const QMargins& frame);

    QWidget* FWindow;
    TFrameWatch* FFrameWatch;
    TPlaceAgain FPlaceAgain;
    bool FOnGuess = false;
    // Where the placement put the client area; a user's move changes it.
    QPoint FPlacedClient;
};
