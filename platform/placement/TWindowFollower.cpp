#include "TWindowFollower.h"

#include "TApplication.h"
#include "TMainPlace.h"
#include "X11Window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

TWindowFollower::TWindowFollower(QWidget* window)
    : QObject(window), FWindow(window), FMonitors(MonitorsNow()) {
    setObjectName(QStringLiteral("WindowFollower"));
    FMonitorsSettling.setSingleShot(true);
    FMonitorsSettling.setInterval(MonitorsSettleMs);
    // Whatever the window manager did meanwhile, a window beside a control ends up beside it.
    connect(&FMonitorsSettling, &QTimer::timeout, this, [this] {
        if (FFollowed && FWindow->isVisible())
            Follow();
    });
    window->installEventFilter(this);
    WatchWindowHandle();
    WatchMainForm();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        WatchScreen(screen);
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        MonitorsChangedSoon();
    });
    connect(application, &QGuiApplication::screenRemoved, this,
            &TWindowFollower::MonitorsChangedSoon);
}

void TWindowFollower::SetFollowed(QWidget* control) {
    FFollowed = control;
    // Its next place, by the program or the user, is its place beside the control.
    FHasOffset = false;
    FPlacedClient = QPoint(INT_MIN, INT_MIN);
}

void TWindowFollower::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &TWindowFollower::MonitorsChangedSoon);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this,
            &TWindowFollower::MonitorsChangedSoon);
}

void TWindowFollower::WatchWindowHandle() {
    if (QWindow* handle = FWindow->windowHandle())
        handle->installEventFilter(this);
}

void TWindowFollower::WatchMainForm() {
    QWidget* mainForm = TApplication::MainFormNow();
    if (mainForm == FWatchedMainForm || mainForm == FWindow)
        return;
    if (FWatchedMainForm)
        FWatchedMainForm->removeEventFilter(this);
    FWatchedMainForm = mainForm;
    if (mainForm)
        mainForm->installEventFilter(this);
}

QWidget* TWindowFollower::MainForm() const {
    QWidget* mainForm = TApplication::MainFormNow();
    return mainForm != FWindow && mainForm && mainForm->isVisible() ? mainForm : nullptr;
}

QPoint TWindowFollower::Anchor(const QWidget* mainForm, const QPoint& origin) const {
    // Places beside the main window are taken from its outer corner, whatever its frame; a
    // control adds its place within the window.
    if (FFollowed && mainForm->isAncestorOf(FFollowed))
        return origin + FFollowed->mapTo(mainForm, QPoint(0, 0));
    return origin;
}

bool TWindowFollower::AnchorNow(QPoint* anchor) const {
    const QWidget* mainForm = MainForm();
    if (!mainForm)
        return false;
    *anchor = Anchor(mainForm, TMainPlace::Of(mainForm).Origin);
    return true;
}

QPoint TWindowFollower::AnchorKnown(const QWidget* mainForm) const {
    // Only what Qt knows already: asking the server would put a round trip before each showing.
    const QWindow* handle = mainForm->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return Anchor(mainForm, mainForm->geometry().topLeft() - QPoint(frame.left(), frame.top()));
}

QMargins TWindowFollower::Frame() const {
    if (FToldFrameKnown)
        return FToldFrame;
    const QWindow* handle = FWindow->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool TWindowFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow) {
        switch (event->type()) {
        case QEvent::Move:
            // Unshown, only the window manager moves a window, as it takes the frame off. Shown,
            // it moves one on its own too as monitors change, off a monitor that went away: those
            // moves are not the user's. Some window managers tell a window its new place only
            // once the user has let go of it.
            // A hidden window beside a control has its offset: what moves it meanwhile is the
            // window's own keeping of its place as the frame comes off, which must not take a
            // place kept on a work area for the one it would have had.
            if (!FWindow->isVisible() && FFollowed && FHasOffset)
                break;
            if (!event->spontaneous() ||
                (FWindow->isVisible() && (!FMonitorsSettling.isActive() || PointerButtonHeld())))
                NoteMove();
            if (event->spontaneous() && FWindow->isVisible())
                NoteToldFrame();
            break;
        case QEvent::Resize:
            if (event->spontaneous() && FWindow->isVisible())
                NoteToldFrame();
            break;
        case QEvent::Show:
            WatchWindowHandle();
            WatchMainForm();
            if (event->spontaneous())
                break;
            // Shown where it already was, it was never moved: that is its place.
            if (!FHasOffset)
                NoteMove();
            ShownAgain();
            break;
        case QEvent::Hide:
            if (!event->spontaneous())
                NoteHidden();
            break;
        case QEvent::WinIdChange:
            WatchWindowHandle();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == FWatchedMainForm &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize) && FFollowed &&
        FWindow->isVisible())
        FollowSoon();
    // Read once the window has painted: asking the server for the frame takes two round trips,
    // which would otherwise come between the window's exposure and its first image on screen.
    if (watched == FWindow->windowHandle() && event->type() == QEvent::Expose &&
        FWindow->isVisible())
        QMetaObject::invokeMethod(this, &TWindowFollower::NoteToldFrame, Qt::QueuedConnection);
    return false;
}

void TWindowFollower::NoteToldFrame() {
    QMargins frame;
    if (!ToldFrameExtents(FWindow, &frame))
        return;
    FToldFrame = frame;
    FToldFrameKnown = true;
}

void TWindowFollower::NoteMove() {
    // The window's own moves, by the program or the user, give it its place beside the anchor;
    // back where the follower put it, it has the place it would have had there. As it is mapped
    // or framed anew, a window may be told a passing place (its corner in the frame) first.
    const QPoint client = FWindow->geometry().topLeft();
    if (client == FPlacedClient) {
        FOffset = FPlacedOffset;
        return;
    }
    QPoint anchor;
    if (!AnchorNow(&anchor))
        return;
    FOffset = client - anchor;
    FHasOffset = true;
}

void TWindowFollower::NoteHidden() {
    QPoint anchor;
    FHidden = AnchorNow(&anchor);
    if (!FHidden)
        return;
    FKnownAnchorWhenHidden = AnchorKnown(MainForm());
    // A window that follows while shown has its offset already. One that does not stayed where
    // it was, wherever the window manager or the user put it, as the main window moved: the
    // offset counts from where the main window is now.
    if (FFollowed && FHasOffset)
        return;
    const QPoint client = FWindow->geometry().topLeft();
    FOffset = (client == FPlacedClient ? FWouldBe : client) - anchor;
    FHasOffset = true;
}

void TWindowFollower::ShownAgain() {
    if (!FHidden)
        return;
    FHidden = false;
    // Unless Qt has seen the main window or its frame change meanwhile, it has not moved.
    const QWidget* mainForm = MainForm();
    if (!mainForm || (AnchorKnown(mainForm) == FKnownAnchorWhenHidden && !FStranded))
        return;
    FStranded = false;
    Follow();
}

void TWindowFollower::FollowSoon() {
    // The controls of the main window take their places after its own move or resize.
    if (FFollowPending)
        return;
    FFollowPending = true;
    QMetaObject::invokeMethod(this, &TWindowFollower::Follow, Qt::QueuedConnection);
}

QPoint TWindowFollower::FollowedClient(const QPoint& anchor, const QPoint& offset,
                                       const QSize& client, const QMargins& frame,
                                       const TMainPlace& main) {
    // The frame only decides what fits on the work area: a frame told differently from one
    // showing to the next must not shift the client area.
    const QRect outer = QRect(anchor + offset, client).marginsAdded(frame);
    return main.KeptOnWorkArea(outer) + QPoint(frame.left(), frame.top());
}

void TWindowFollower::Follow() {
    FFollowPending = false;
    const QWidget* mainForm = MainForm();
    if (!FHasOffset || !mainForm)
        return;
    const TMainPlace main = TMainPlace::Of(mainForm);
    const QPoint anchor = Anchor(mainForm, main.Origin);
    const QPoint client = FollowedClient(anchor, FOffset, FWindow->size(), Frame(), main);
    FWouldBe = anchor + FOffset;
    FPlacedClient = client;
    FPlacedOffset = FOffset;
    if (client != FWindow->geometry().topLeft())
        FWindow->setGeometry(QRect(client, FWindow->size()));
}

QList<TWindowFollower::TMonitorState> TWindowFollower::MonitorsNow() {
    QList<TMonitorState> monitors;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        monitors.append({screen, screen->geometry(), screen->logicalDotsPerInch()});
    return monitors;
}

QList<QRect> TWindowFollower::ChangedMonitors(const QList<TMonitorState>& before,
                                              const QList<TMonitorState>& after) {
    QList<QRect> changed;
    for (const TMonitorState& was : before) {
        auto now = std::find_if(after.cbegin(), after.cend(),
                                [&](const TMonitorState& state) { return state.Id == was.Id; });
        if (now == after.cend() || now->Geometry != was.Geometry || now->Density != was.Density)
            changed.append(was.Geometry);
    }
    return changed;
}

bool TWindowFollower::StoodOn(const QRect& outer, const QList<QRect>& before,
                              const QList<QRect>& changed) {
    QList<TMainPlace::TMonitor> monitors;
    for (const QRect& geometry : before)
        monitors.append({geometry, geometry});
    const TMainPlace place = TMainPlace::From(outer, monitors, -1);
    return !place.Monitor.Geometry.isEmpty() && changed.contains(place.Monitor.Geometry);
}

void TWindowFollower::MonitorsChangedSoon() {
    // The window manager takes the windows off a monitor that went away in its own time.
    FMonitorsSettling.start();
    // A monitor going away comes with several changes at once: the others' places and sizes,
    // the primary. One look once they are all in.
    if (FMonitorsPending)
        return;
    FMonitorsPending = true;
    QMetaObject::invokeMethod(this, &TWindowFollower::MonitorsChanged, Qt::QueuedConnection);
}

void TWindowFollower::MonitorsChanged() {
    FMonitorsPending = false;
    const QList<TMonitorState> after = MonitorsNow();
    const QList<QRect> changed = ChangedMonitors(FMonitors, after);
    QList<QRect> before;
    for (const TMonitorState& state : std::as_const(FMonitors))
        before.append(state.Geometry);
    FMonitors = after;
    if (changed.isEmpty())
        return;
    // A window beside a control goes back beside it, wherever the window manager has put it
    // meanwhile: the main window's monitor may have changed as well.
    if (FFollowed && FHasOffset) {
        if (FWindow->isVisible())
            Follow();
        else
            FStranded = true;
        return;
    }
    if (!StoodOn(FWindow->geometry().marginsAdded(Frame()), before, changed))
        return;
    if (!FWindow->isVisible()) {
        FStranded = true;
        return;
    }
    const QMargins frame = Frame();
    const TMainPlace main = TMainPlace::Of(TApplication::MainFormNow());
    const QPoint corner = main.KeptOnWorkArea(FWindow->geometry().marginsAdded(frame));
    FWindow->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), FWindow->size()));
}
