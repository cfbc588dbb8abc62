#include "THideOnClose.h"

#include "TApplication.h"
#include "TMainPlace.h"
#include "WindowFrame.h"
#include "X11Window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMoveEvent>
#include <QWidget>
#include <QWindow>

THideOnClose::THideOnClose(QWidget* window) : QObject(window), FWindow(window) {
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
        if (event->type() == QEvent::Show && !event->spontaneous())
            FollowMainForm();
        if (event->type() == QEvent::Hide && !event->spontaneous())
            RememberMainOrigin();
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            WatchWindowHandle();
        if (event->spontaneous() && FWindow->isVisible() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            NoteToldFrame();
        else if (event->type() == QEvent::Move && event->spontaneous() && !FWindow->isVisible())
            KeepPlace(static_cast<QMoveEvent*>(event));
        return false;
    }
    // Read once the window has painted: asking the server for the frame takes two round trips,
    // which would otherwise come between the window's exposure and its first image on screen.
    if (watched == FWindow->windowHandle() && event->type() == QEvent::Expose &&
        FWindow->isVisible())
        QMetaObject::invokeMethod(this, &THideOnClose::NoteToldFrame, Qt::QueuedConnection);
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

namespace {
const QWidget* MainFormOf(const QWidget* window) {
    const QWidget* mainForm = TApplication::MainFormNow();
    return mainForm != window && mainForm && mainForm->isVisible() ? mainForm : nullptr;
}
} // namespace

void THideOnClose::RememberMainOrigin() {
    const QWidget* mainForm = MainFormOf(FWindow);
    FHidden = mainForm != nullptr;
    if (mainForm) {
        FMainOriginWhenHidden = FollowedPlace(mainForm, TMainPlace::Of(mainForm).Origin);
        FPlaceKnownWhenHidden = PlaceKnown(mainForm);
    }
    // A window manager may take the frame's extents off a window it no longer shows, or tell an
    // empty frame as it withdraws it: the frame told while the window was shown counts. Qt's own
    // measure of the frame may be one taken while the window manager was still changing it.
    if (FToldFrameKnown)
        FFrameWhenHidden = FToldFrame;
    else if (FWindow->windowHandle())
        FFrameWhenHidden = FWindow->windowHandle()->frameMargins();
}

void THideOnClose::NoteToldFrame() {
    QMargins frame;
    if (!ToldFrameExtents(FWindow, &frame))
        return;
    FToldFrame = frame;
    FToldFrameKnown = true;
}

QPoint THideOnClose::PlaceKnown(const QWidget* mainForm) const {
    const QWindow* handle = mainForm->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return FollowedPlace(mainForm,
                         mainForm->geometry().topLeft() - QPoint(frame.left(), frame.top()));
}

QPoint THideOnClose::FollowedPlace(const QWidget* mainForm, const QPoint& origin) const {
    // Places beside the main window are taken from its outer corner, whatever its frame; a
    // control adds its place within the window.
    if (FFollowed && mainForm->isAncestorOf(FFollowed))
        return origin + FFollowed->mapTo(mainForm, QPoint(0, 0));
    return origin;
}

void THideOnClose::FollowMainForm() {
    if (!FHidden)
        return;
    FHidden = false;
    const QWidget* mainForm = MainFormOf(FWindow);
    if (!mainForm)
        return;
    // The main window's frame is asked of the window manager, a round trip before the window can
    // be mapped; unless Qt has seen the main window or its frame change meanwhile, it has not
    // moved. (Qt reads the frame again once the window manager tells a new one.)
    if (PlaceKnown(mainForm) == FPlaceKnownWhenHidden)
        return;
    const TMainPlace main = TMainPlace::Of(mainForm);
    const QPoint moved = FollowedPlace(mainForm, main.Origin) - FMainOriginWhenHidden;
    if (moved.isNull())
        return;
    // Still hidden: the window manager takes the new place as the window is mapped. Kept on a
    // work area last time and not moved by the user since, it goes on from where it would have
    // stood, so that it keeps its place beside what it follows once there is room. That place is
    // the client area's: the frame only decides what fits on the work area, and a frame told
    // differently from one showing to the next must not shift the window.
    QPoint client = FWindow->geometry().topLeft();
    if (client == FFollowedClient)
        client = FFollowedWouldBe;
    client += moved;
    const QMargins frame = FFrameWhenHidden;
    const QRect outer = QRect(client, FWindow->size()).marginsAdded(frame);
    PlaceOuterCorner(FWindow, main.KeptOnWorkArea(outer), frame);
    FFollowedWouldBe = client;
    FFollowedClient = FWindow->geometry().topLeft();
}

void THideOnClose::KeepPlace(const QMoveEvent* move) {
    // Only the window manager moves a window that is not shown, as it takes the frame off: the
    // place the program or the user last gave the client area stays. Shown again, Qt hands that
    // place to the window manager before it maps the window. The place is the client area's, as
    // the event tells it; move() would take it as the frame's.
    FWindow->setGeometry(QRect(move->oldPos(), FWindow->size()));
}
