#pragma once

#include "setupctrls_export.h"

#include <QObject>
#include <QWidget>

class QMoveEvent;
class TWindowFollower;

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
// left edge, each time. Where it goes beside the main window is the follower's (Follower()).
class SETUPCTRLS_TESTS_EXPORT THideOnClose : public QObject {
    Q_OBJECT

public:
    explicit THideOnClose(QWidget* window);

    // What keeps the window beside the main window or a control in it.
    TWindowFollower* Follower() const { return FFollower; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchWindowHandle();
    bool CloseAsHide(QEvent* close);
    void KeepPlace(const QMoveEvent* move);

    QWidget* FWindow;
    TWindowFollower* FFollower;
    bool FClosing = false;
};
