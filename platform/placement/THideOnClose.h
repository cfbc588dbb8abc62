#pragma once

#include "setupctrls_export.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <climits>

class QMoveEvent;

// Qt 6 destroys a top-level window's native window each time it closes, so the next showing
// builds a new one: new native resources, a new window for the window manager to take in, and a
// first image that waits on all of that. Windows that are created once and afterwards only shown
// and hidden keep theirs: a close, by the program or by the frame, runs the window's close
// handling and then only hides it. Owned by the window.
//
// A kept window is also shown again at the place it had when it was hidden. Some window managers
// (metacity, for one) take the frame off a window they no longer show, leave its client area at
// the frame's corner and tell the window so; Qt takes that as the window's new place. Shown again
// from there, the window's frame would stand higher by its title bar, and further left by its
// left edge, each time.
//
// The place it was at is the place beside what it belongs to, the main window or a control in it:
// a main window moved, restored or taken to another monitor meanwhile takes its hidden windows
// along, kept on its monitor's work area.
class SETUPCTRLS_TESTS_EXPORT THideOnClose : public QObject {
    Q_OBJECT

public:
    explicit THideOnClose(QWidget* window);

    // The control the window stands beside, which it follows instead of the main window's corner
    // (a popup follows its spot, which moves within the main window as the window's size changes).
    void SetFollowed(QWidget* control) { FFollowed = control; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchWindowHandle();
    bool CloseAsHide(QEvent* close);
    void KeepPlace(const QMoveEvent* move);
    void RememberMainOrigin();
    void FollowMainForm();
    QPoint FollowedPlace(const QWidget* mainForm, const QPoint& origin) const;
    // The followed place by what Qt knows of the main window already, asking the server nothing.
    QPoint PlaceKnown(const QWidget* mainForm) const;
    void NoteToldFrame();

    QWidget* FWindow;
    bool FClosing = false;
    // Where the main window's outer corner was when the window was hidden.
    bool FHidden = false;
    QPoint FMainOriginWhenHidden;
    QPoint FPlaceKnownWhenHidden;
    QPointer<QWidget> FFollowed;
    QMargins FFrameWhenHidden;
    // The frame the window manager last told while the window was shown.
    QMargins FToldFrame;
    bool FToldFrameKnown = false;
    // Where the last follow would have put the client area, and where it did put it.
    QPoint FFollowedWouldBe;
    QPoint FFollowedClient{INT_MIN, INT_MIN};
};
