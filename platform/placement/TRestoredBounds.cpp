/*
 * Waits for a window to leave its maximised state and then gives it its designed outer bounds,
 * once. The event filter notes the monitor while the window is maximised and starts a timer when
 * it is restored; each later move or resize starts the timer afresh. When it runs out, Apply fits
 * the bounds to the noted monitor and sets FApplied, after which the filter ignores further
 * events.
 */
#include "TRestoredBounds.h"

#include "X11Window.h"

#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {
constexpr Qt::WindowStates NotNormal =
    Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
// How long the window's geometry must stay still before the window manager's own restoring is
// taken as done.
constexpr int SettleInterval = 100;
} // namespace

TRestoredBounds::TRestoredBounds(QWidget* window, const QRect& outerBounds)
    : QObject(window), FWindow(window), FBounds(outerBounds) {
    setObjectName(QStringLiteral("RestoredBounds"));
    window->installEventFilter(this);
    FSettle.setSingleShot(true);
    FSettle.setInterval(SettleInterval);
    connect(&FSettle, &QTimer::timeout, this, &TRestoredBounds::Apply);
}

bool TRestoredBounds::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FWindow || FApplied)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        RememberMonitor();
        break;
    case QEvent::WindowStateChange: {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Going from maximised to minimised or full screen is not a restoring, so the new state
        // must have none of the three flags.
        if ((change->oldState() & Qt::WindowMaximized) && !(FWindow->windowState() & NotNormal))
            FSettle.start();
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
        RememberMonitor();
        // The window manager restores the window in steps of its own; the designed bounds go
        // on top of its last one.
        if (FSettle.isActive())
            FSettle.start();
        break;
    default:
        break;
    }
    return false;
}

void TRestoredBounds::RememberMonitor() {
    // The moves and resizes of the restoring itself arrive unmaximised and must not replace the
    // noted monitor.
    if (!(FWindow->windowState() & Qt::WindowMaximized))
        return;
    const TMainPlace place = TMainPlace::Of(FWindow);
    FMonitor = place.Monitor.Geometry;
    FWorkArea = place.Monitor.WorkArea;
}

QRect TRestoredBounds::OnMonitor(const QRect& bounds, const QRect& monitor, const QRect& workArea) {
    if (workArea.isEmpty())
        return bounds;
    // The designed corner counts from the monitor's: (100, 100) on a monitor at (1920, 0) becomes
    // (2020, 100).
    const QRect restored(bounds.topLeft() + monitor.topLeft(),
                         bounds.size().boundedTo(workArea.size()));
    return QRect(TMainPlace::KeptOn(restored, workArea), restored.size());
}

void TRestoredBounds::Apply() {
    // The window may have been maximised again while the timer ran; FApplied then stays false, so
    // the next restoring still gets the bounds.
    if (!FWindow || FApplied || (FWindow->windowState() & NotNormal))
        return;
    FApplied = true;
    const QMargins frame =
        FWindow->windowHandle() ? FWindow->windowHandle()->frameMargins() : QMargins();
    const QRect bounds = OnMonitor(FBounds, FMonitor, FWorkArea);
    // The bounds include the frame, but resize takes the client size.
    FWindow->resize(bounds.size().shrunkBy(frame));
    MoveFrameTo(FWindow, bounds.topLeft());
}
