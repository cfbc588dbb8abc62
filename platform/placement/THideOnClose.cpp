#include "THideOnClose.h"

#include "TWindowFollower.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMoveEvent>
#include <QWidget>
#include <QWindow>

THideOnClose::THideOnClose(QWidget* window)
    : QObject(window), FWindow(window), FFollower(new TWindowFollower(window)) {
    setObjectName(QStringLiteral("HideOnClose"));
    window->installEventFilter(this);
    WatchWindowHandle();
}

void THideOnClose::WatchWindowHandle() {
    if (QWindow* handle = FWindow->windowHandle())
        handle->installEventFilter(this);
}

bool THideOnClose::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow) {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            WatchWindowHandle();
        if (event->type() == QEvent::Move && event->spontaneous() && !FWindow->isVisible())
            KeepPlace(static_cast<QMoveEvent*>(event));
        return false;
    }
    if (watched == FWindow->windowHandle() && event->type() == QEvent::Close)
        return CloseAsHide(event);
    return false;
}

bool THideOnClose::CloseAsHide(QEvent* close) {
    // The close reaches the native window first, whoever asked for it; the widget's own handling
    // runs here instead, and the native window never sees the close that would destroy it.
    if (FClosing)
        return true;
    FClosing = true;
    QCloseEvent widgetClose;
    QCoreApplication::sendEvent(FWindow, &widgetClose);
    FClosing = false;
    close->setAccepted(widgetClose.isAccepted());
    if (widgetClose.isAccepted())
        FWindow->hide();
    return true;
}

void THideOnClose::KeepPlace(const QMoveEvent* move) {
    // Only the window manager moves a window that is not shown, as it takes the frame off: the
    // place the program or the user last gave the client area stays. Shown again, Qt hands that
    // place to the window manager before it maps the window. The place is the client area's, as
    // the event tells it; move() would take it as the frame's.
    FWindow->setGeometry(QRect(move->oldPos(), FWindow->size()));
}
