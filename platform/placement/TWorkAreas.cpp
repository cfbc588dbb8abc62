/*
 * Finds the part of each screen that panels leave free, from the space the panels reserve on the X
 * server. Of starts from Qt's own available geometry and narrows it by that result, converting to
 * the server's pixels and back; without an X11 connection Qt's answer stands alone. A single
 * object under the application keeps the reserved bands between calls. ReadStruts fills them and
 * asks for events from the panels' windows, and nativeEventFilter clears FRead when one of those
 * events matters, so the next call to FreeNativeAreas reads again.
 */
#include "TWorkAreas.h"

#include "X11Window.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Null before the application exists and on platforms other than X11. OnApplication checks for
// that before it creates the object, since the constructor uses the connection unchecked.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A property's 32-bit values, none where the window has no such property or is gone.
QList<std::uint32_t> Values(xcb_connection_t* connection, xcb_get_property_cookie_t cookie) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, &error);
    std::free(error);
    QList<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The length is told in bytes, so 48 bytes make 12 values.
        const int count = xcb_get_property_value_length(reply) / 4;
        values = QList<std::uint32_t>(value, value + count);
    }
    std::free(reply);
    return values;
}

// Only sends the request; the answer is fetched later with the cookie, through Values. The count
// is in 32-bit units, and a property of a type other than the one asked for comes back without
// values.
xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t atom, xcb_atom_t type, std::uint32_t count) {
    return xcb_get_property(connection, 0, window, atom, type, 0, count);
}

// Whether a window is shown, and what this connection hears from it; none for a window gone. The
// windows are other programs' and may go at any moment: what the server answers about one gone is
// dropped here rather than reported to the toolkit as the program's own error.
xcb_get_window_attributes_reply_t* Attributes(xcb_connection_t* connection,
                                              xcb_get_window_attributes_cookie_t cookie) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, cookie, &error);
    std::free(error);
    return attributes;
}

// Adds events to what this connection already hears from a window: the connection is the
// toolkit's, which listens to the root for its own reasons.
void Hear(xcb_connection_t* connection, xcb_window_t window, std::uint32_t events) {
    xcb_get_window_attributes_reply_t* attributes =
        Attributes(connection, xcb_get_window_attributes(connection, window));
    if (!attributes)
        return;
    const std::uint32_t heard = attributes->your_event_mask;
    std::free(attributes);
    // Setting an event mask replaces the connection's whole mask for that window, so the events
    // already heard have to be included or the toolkit would stop getting its own. The checked
    // request brings an error for a vanished window back here, where it is freed.
    const std::uint32_t mask = heard | events;
    if (mask != heard)
        std::free(xcb_request_check(connection, xcb_change_window_attributes_checked(
                                                    connection, window, XCB_CW_EVENT_MASK, &mask)));
}

// The screen's rectangle in the X server's pixels. The toolkit keeps a screen's corner where the
// server has it and scales only its size.
QRect NativeGeometry(const QScreen* screen) {
    const QRect geometry = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    // A screen of 1280 by 720 at a ratio of 1.5 gives 1920 by 1080. Rounding to the nearest pixel
    // makes up for sizes that Qt had to round when scaling down.
    return QRect(geometry.topLeft(), QSize(int(std::lround(geometry.width() * ratio)),
                                           int(std::lround(geometry.height() * ratio))));
}

// A rectangle in the server's pixels on `screen` in device-independent ones, rounded inwards so
// that it never reaches beyond what it was.
QRect FromNative(const QRect& native, const QScreen* screen) {
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const QPointF from = QPointF(native.topLeft() - origin) / ratio;
    // This is the corner just past the rectangle, hence the one pixel taken off at the end. At a
    // ratio of 1.5 on a screen at the origin, a native area from y 40 with height 1040 runs from
    // 26.67 to 720, which gives rows 27 to 719.
    const QPointF to =
        QPointF(native.topLeft() - origin + QPoint(native.width(), native.height())) / ratio;
    const QPoint topLeft(int(std::ceil(from.x())), int(std::ceil(from.y())));
    const QPoint bottomRight(int(std::floor(to.x())), int(std::floor(to.y())));
    return QRect(origin + topLeft, origin + bottomRight - QPoint(1, 1));
}
} // namespace

// Turns a panel's property values into bands along the root window's edges. Twelve values give
// each band its own start and end, four give only the widths, and any other count gives the
// default strut.
TWorkAreas::TStrut TWorkAreas::StrutOf(const QList<std::uint32_t>& values, const QSize& root) {
    TStrut strut;
    if (values.size() != 4 && values.size() != 12)
        return strut;
    const auto at = [&values](int i) {
        // The values come from other programs and may be anything up to 32 bits. Capped at 2^30
        // they fit an int, and so do the differences of end and start taken in FreeAreas.
        return int(std::min<std::uint32_t>(values.at(i), 1u << 30));
    };
    strut.Left = at(0);
    strut.Right = at(1);
    strut.Top = at(2);
    strut.Bottom = at(3);
    if (values.size() == 4) {
        // The short form has no extents, so its bands run to the end of the edge: on a root of
        // 1920 by 1080 the ends are 1079 down and 1919 across.
        strut.LeftEndY = strut.RightEndY = root.height() - 1;
        strut.TopEndX = strut.BottomEndX = root.width() - 1;
        return strut;
    }
    strut.LeftStartY = at(4);
    strut.LeftEndY = at(5);
    strut.RightStartY = at(6);
    strut.RightEndY = at(7);
    strut.TopStartX = at(8);
    strut.TopEndX = at(9);
    strut.BottomStartX = at(10);
    strut.BottomEndX = at(11);
    return strut;
}

// Bands are measured from the root window's edges, not the monitor's, and count only for monitors
// they touch. With two monitors 1920 wide side by side, a top band of 30 from x 0 to 1919 moves
// the first one's top to 30 and leaves the second alone.
QList<QRect> TWorkAreas::FreeAreas(const QSize& root, const QList<QRect>& monitors,
                                   const QList<TStrut>& struts) {
    QList<QRect> areas;
    for (const QRect& monitor : monitors) {
        QRect free = monitor;
        for (const TStrut& strut : struts) {
            const QRect left(0, strut.LeftStartY, strut.Left,
                             strut.LeftEndY - strut.LeftStartY + 1);
            const QRect right(root.width() - strut.Right, strut.RightStartY, strut.Right,
                              strut.RightEndY - strut.RightStartY + 1);
            const QRect top(strut.TopStartX, 0, strut.TopEndX - strut.TopStartX + 1, strut.Top);
            const QRect bottom(strut.BottomStartX, root.height() - strut.Bottom,
                               strut.BottomEndX - strut.BottomStartX + 1, strut.Bottom);
            QRect cut = free;
            if (left.intersects(monitor))
                cut.setLeft(std::max(cut.left(), left.right() + 1));
            if (right.intersects(monitor))
                cut.setRight(std::min(cut.right(), right.left() - 1));
            if (top.intersects(monitor))
                cut.setTop(std::max(cut.top(), top.bottom() + 1));
            if (bottom.intersects(monitor))
                cut.setBottom(std::min(cut.bottom(), bottom.top() - 1));
            // A cut that would leave nothing is dropped for this monitor. A panel 40 wide at the
            // left of the second of two such monitors reserves 1960 from the root's left edge:
            // that would swallow the first monitor, which therefore stays whole, while the second
            // starts at 1960.
            if (!cut.isEmpty())
                free = cut;
        }
        areas.append(free);
    }
    return areas;
}

QList<QRect> TWorkAreas::Of(const QList<QScreen*>& screens) {
    QList<QRect> areas;
    for (const QScreen* screen : screens)
        areas.append(screen->availableGeometry());
    TWorkAreas* kept = OnApplication();
    if (!kept)
        return areas;
    QList<QRect> monitors;
    for (const QScreen* screen : screens)
        monitors.append(NativeGeometry(screen));
    // The native areas come back in the order of the monitors, so one index serves the screens and
    // both lists.
    const QList<QRect> free = kept->FreeNativeAreas(monitors);
    for (int i = 0; i < areas.size(); ++i)
        areas[i] &= FromNative(free.at(i), screens.at(i));
    return areas;
}

// The object is found again as a direct child of the application, so repeated calls share one
// cache and one event filter, and the application deletes it.
TWorkAreas* TWorkAreas::OnApplication() {
    if (!qGuiApp || !Connection())
        return nullptr;
    auto* kept = qGuiApp->findChild<TWorkAreas*>(QString(), Qt::FindDirectChildrenOnly);
    return kept ? kept : new TWorkAreas(qGuiApp);
}

TWorkAreas::TWorkAreas(QObject* application)
    : QObject(application), FClientList(X11Atom("_NET_CLIENT_LIST")),
      FWorkArea(X11Atom("_NET_WORKAREA")), FStrut(X11Atom("_NET_WM_STRUT")),
      FStrutPartial(X11Atom("_NET_WM_STRUT_PARTIAL")) {
    setObjectName(QStringLiteral("WorkAreas"));
    xcb_connection_t* connection = Connection();
    FRootWindow = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    Hear(connection, FRootWindow, XCB_EVENT_MASK_PROPERTY_CHANGE);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// As a child, this object is deleted while the application itself is being destroyed, when
// instance() may already be null.
TWorkAreas::~TWorkAreas() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

QList<QRect> TWorkAreas::FreeNativeAreas(const QList<QRect>& monitors) {
    // Monitors that changed may have changed the root window's size, which the bands are measured
    // from.
    if (!FRead || monitors != FMonitors)
        ReadStruts();
    FMonitors = monitors;
    return FreeAreas(FRoot, monitors, FStruts);
}

// Reads the bands anew and replaces the list of watched windows. Without a connection it returns
// before setting FRead, so the next call tries again.
void TWorkAreas::ReadStruts() {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    FRead = true;
    FStruts.clear();
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, FRootWindow), nullptr);
    FRoot = geometry ? QSize(geometry->width, geometry->height) : QSize();
    std::free(geometry);

    // The window managers list the panels among their clients; a panel that keeps out of the
    // window manager's hands is a mapped dock among the root's own children.
    const QList<std::uint32_t> clients = Values(
        connection, AskProperty(connection, FRootWindow, FClientList, XCB_ATOM_WINDOW, 4096));
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, FRootWindow), nullptr);
    QList<std::uint32_t> children;
    if (tree) {
        const xcb_window_t* child = xcb_query_tree_children(tree);
        children = QList<std::uint32_t>(child, child + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    const xcb_atom_t type = X11Atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = X11Atom("_NET_WM_WINDOW_TYPE_DOCK");
    struct TAsked {
        xcb_window_t Window;
        bool Listed;
        xcb_get_window_attributes_cookie_t Attributes;
        xcb_get_property_cookie_t Partial, Strut, Type;
    };
    QList<TAsked> asked;
    // All the requests go out in this loop and the answers are collected in the next, so the
    // waiting does not add up for each window. The clients come first: a window that is also a
    // child of the root keeps its entry as a listed one.
    for (const std::uint32_t window : clients + children) {
        if (std::any_of(asked.cbegin(), asked.cend(),
                        [window](const TAsked& known) { return known.Window == window; }))
            continue;
        asked.append({window, asked.size() < clients.size(),
                      xcb_get_window_attributes(connection, window),
                      AskProperty(connection, window, FStrutPartial, XCB_ATOM_CARDINAL, 12),
                      AskProperty(connection, window, FStrut, XCB_ATOM_CARDINAL, 4),
                      AskProperty(connection, window, type, XCB_ATOM_ATOM, 16)});
    }
    QList<std::uint32_t> watched;
    for (const TAsked& window : asked) {
        xcb_get_window_attributes_reply_t* attributes = Attributes(connection, window.Attributes);
        const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        // All the answers are fetched before any window is skipped, so that no reply is left
        // waiting on the connection.
        const QList<std::uint32_t> partial = Values(connection, window.Partial);
        const QList<std::uint32_t> strut = Values(connection, window.Strut);
        const QList<std::uint32_t> types = Values(connection, window.Type);
        const bool isDock = dock != XCB_ATOM_NONE && types.contains(dock);
        // An unlisted child of the root counts only if it is a dock; a listed client needs no such
        // type for its bands to count.
        if (!window.Listed && !isDock)
            continue;
        // A panel hidden for now may come back; it is heard from while it lives.
        if (isDock || !partial.isEmpty() || !strut.isEmpty())
            watched.append(window.Window);
        if (!shown)
            continue;
        // The form with extents is preferred; the short one would reserve the whole edge, on other
        // monitors too.
        if (partial.size() == 12)
            FStruts.append(StrutOf(partial, FRoot));
        else if (strut.size() == 4)
            FStruts.append(StrutOf(strut, FRoot));
    }
    for (const std::uint32_t window : watched) {
        // Windows watched since an earlier reading have their events set already, which saves the
        // round trips in Hear.
        if (!FWatched.contains(window))
            Hear(connection, window,
                 XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }
    FWatched = watched;
}

bool TWorkAreas::Watched(std::uint32_t window) const {
    return FWatched.contains(window);
}

void TWorkAreas::Forget(bool changed) {
    if (changed)
        FRead = false;
}

// Runs for the native events of the whole program, so it only marks the bands as out of date and
// leaves the reading to the next query. It returns false throughout, so the toolkit still gets
// each event.
bool TWorkAreas::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!FRead || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only tells that another client sent the event; without the mask such events
    // would match no case.
    switch (event->response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        // A window manager that lists a new panel also tells the desktop's new work area.
        if (notify->window == FRootWindow)
            Forget(notify->atom == FClientList || notify->atom == FWorkArea);
        else if (Watched(notify->window))
            Forget(notify->atom == FStrut || notify->atom == FStrutPartial);
        break;
    }
    case XCB_MAP_NOTIFY:
        // Showing or hiding a panel changes which bands count, while the program's own windows,
        // which are mapped and unmapped too, cause no new reading unless they are watched.
        Forget(Watched(static_cast<const xcb_map_notify_event_t*>(message)->window));
        break;
    case XCB_UNMAP_NOTIFY:
        Forget(Watched(static_cast<const xcb_unmap_notify_event_t*>(message)->window));
        break;
    case XCB_DESTROY_NOTIFY:
        Forget(Watched(static_cast<const xcb_destroy_notify_event_t*>(message)->window));
        break;
    default:
        break;
    }
    return false;
}
