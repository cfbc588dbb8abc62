#include "TFrameWatch.h"

#include "WindowFrame.h"
#include "X11Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

TFrameWatch::TFrameWatch(QWidget* window)
    : QObject(window), FWindow(window), FExtentsAtom(X11Atom("_NET_FRAME_EXTENTS")) {
    setObjectName(QStringLiteral("FrameWatch"));
    window->installEventFilter(this);
    WatchWindowHandle();
    if (FExtentsAtom != XCB_ATOM_NONE)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

TFrameWatch::~TFrameWatch() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TFrameWatch::WatchWindowHandle() {
    if (FWindow && FWindow->windowHandle())
        FWindow->windowHandle()->installEventFilter(this);
}

QMargins TFrameWatch::MarginsOr(const QWidget* sameManager) const {
    if (FKnown)
        return FMargins;
    if (sameManager && sameManager->windowHandle() && sameManager->isVisible())
        return sameManager->windowHandle()->frameMargins();
    return QMargins();
}

bool TFrameWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!FWindow || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    // Qt itself notes the new frame extents after this filter has seen the event, hence the
    // later look.
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->atom == FExtentsAtom && FWindow->internalWinId() &&
        notify->window == FWindow->internalWinId())
        CheckSoon();
    return false;
}

bool TFrameWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow) {
        // Not the show itself: the window is not mapped yet, and an X11 window not yet framed
        // reports no frame at all.
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            WatchWindowHandle();
    } else if (FWindow && watched == FWindow->windowHandle() && event->type() == QEvent::Expose) {
        // On X11 an exposed window may not be framed yet, and then reports no frame at all;
        // there the window manager's extents alone tell the frame.
        if (FExtentsAtom == XCB_ATOM_NONE)
            CheckSoon();
    }
    return false;
}

void TFrameWatch::CheckSoon() {
    if (FCheckPending)
        return;
    FCheckPending = true;
    QMetaObject::invokeMethod(this, &TFrameWatch::Check, Qt::QueuedConnection);
}

void TFrameWatch::Check() {
    FCheckPending = false;
    if (!FWindow || !FWindow->isVisible() || !FWindow->windowHandle())
        return;
    const QMargins margins = FrameOf(FWindow);
    if (FKnown && margins == FMargins)
        return;
    FKnown = true;
    FMargins = margins;
    emit FrameChanged(margins);
}
