/*
 * Reads and writes X server state over the connection Qt already holds. Functions that ask send a
 * request, wait for its reply and free it; functions that tell queue a request and flush it
 * without waiting for an outcome. Each public function first looks for the connection, and without
 * one it does nothing, reports failure or falls back on Qt. Both ways of moving a window end in
 * the same message to the window manager, which takes the client area's corner, so they add the
 * frame's left and top first.
 */
#include "X11Window.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMargins>
#include <QPoint>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
// An atom stays the same for as long as the connection lives, and asking the server for it costs a
// round trip: the popups ask for some each time they show. Each is kept on the application, which
// owns the connection, once the server has told it.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The atom's name becomes part of a dynamic property's name, so each atom has its own entry on
    // the application object.
    const QByteArray kept = QByteArrayLiteral("X11Atom ") + name;
    const QVariant known = qGuiApp ? qGuiApp->property(kept.constData()) : QVariant();
    if (known.isValid())
        return known.value<xcb_atom_t>();
    // The 0 lets the server create an atom it does not know yet, so none comes back only when the
    // request itself fails.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    // A failure is not kept: the next call asks the server again.
    if (atom != XCB_ATOM_NONE && qGuiApp)
        qGuiApp->setProperty(kept.constData(), QVariant::fromValue(atom));
    return atom;
}
xcb_connection_t* ConnectionOf(const QWidget* window) {
    // internalWinId() only reports an id that exists, where winId() would create the native window
    // as a side effect.
    if (!window || !window->internalWinId())
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The frame as the window manager writes it, in the X server's pixels.
bool ToldFrameInDevicePixels(const QWidget* window, QMargins* frame) {
    xcb_connection_t* connection = ConnectionOf(window);
    const xcb_atom_t extents =
        connection ? Atom(connection, "_NET_FRAME_EXTENTS") : xcb_atom_t(XCB_ATOM_NONE);
    if (extents == XCB_ATOM_NONE)
        return false;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    // Four 32-bit values make 16 bytes. A missing, shorter or differently typed property fails
    // this test, and `frame` then stays as the caller left it.
    const bool told = reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16;
    if (told) {
        const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // Left, right, top, bottom, as the window manager writes them.
        *frame = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }
    // free() accepts null, so this also covers a request that got no reply.
    std::free(reply);
    return told;
}
} // namespace

std::uint32_t X11Atom(const char* name) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection ? Atom(connection, name) : std::uint32_t(XCB_ATOM_NONE);
}

void ShowCaptionAsIs(QWidget* window) {
    xcb_connection_t* connection = ConnectionOf(window);
    if (!connection || !window->windowTitle().isEmpty())
        return;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    // A length of 0 leaves the property in place with an empty value, which is not the same as
    // deleting it.
    if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, "");
    // The older title property uses atoms predefined by the protocol, so it is written even when
    // the two lookups above failed.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, "");
    // xcb only buffers requests; without the flush the change could wait until something else is
    // sent.
    xcb_flush(connection);
}

bool PointerButtonHeld() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return QGuiApplication::mouseButtons() != Qt::NoButton;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    // X reports wheel steps as buttons 4 and 5, so turning the wheel does not count as holding a
    // button.
    constexpr uint16_t AnyButton =
        XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
    const bool held = reply && (reply->mask & AnyButton);
    std::free(reply);
    return held;
}

namespace {
// Asks the window manager to put the window's client area at `client`, in the server's pixels.
void SendMoveClientTo(xcb_connection_t* connection, xcb_atom_t moveResize, const QWidget* window,
                      const QPoint& client) {
    // Window managers read a plain move of a mapped window differently; asked with static
    // gravity, the position is the client area's without doubt.
    constexpr uint32_t StaticGravity = 10;
    // Only x and y are marked as given, so the window keeps its size. Together the flags make 10 +
    // 0x300 + 0x1000 = 0x130A.
    constexpr uint32_t WithXAndY = (1u << 8) | (1u << 9);
    constexpr uint32_t FromApplication = 1u << 12;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->internalWinId());
    message.type = moveResize;
    message.data.data32[0] = StaticGravity | WithXAndY | FromApplication;
    // A negative coordinate, for a client area left of or above the root's origin, keeps its bit
    // pattern in the unsigned field.
    message.data.data32[1] = static_cast<uint32_t>(client.x());
    message.data.data32[2] = static_cast<uint32_t>(client.y());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The message names the window but goes to the root, where the window manager listens with
    // these two event masks.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
} // namespace

void MoveFrameTo(QWidget* window, const QPoint& corner) {
    xcb_connection_t* connection = ConnectionOf(window);
    const xcb_atom_t moveResize =
        connection ? Atom(connection, "_NET_MOVERESIZE_WINDOW") : xcb_atom_t(XCB_ATOM_NONE);
    if (moveResize == XCB_ATOM_NONE || !window->windowHandle())
        return;
    const QMargins frame = window->windowHandle()->frameMargins();
    // With a frame of 4 on the left and 24 on top, a corner of (100, 100) sends the client area to
    // (104, 124).
    SendMoveClientTo(connection, moveResize, window, corner + QPoint(frame.left(), frame.top()));
}

// Asks the server where the window's client origin lies on the root, then adds the widget's offset
// in scaled pixels. At ratio 1.5 an offset of 11 is 16.5, rounded to 17, so a window at 301 gives
// 318. `corner` is written only on success.
bool DevicePixelsOf(const QWidget* widget, QPoint* corner) {
    const QWidget* window = widget ? widget->window() : nullptr;
    xcb_connection_t* connection = ConnectionOf(window);
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    if (!reply)
        return false;
    const QPoint within = widget->mapTo(window, QPoint(0, 0));
    const qreal ratio = window->devicePixelRatioF();
    *corner = QPoint(reply->dst_x + qRound(within.x() * ratio),
                     reply->dst_y + qRound(within.y() * ratio));
    std::free(reply);
    return true;
}

bool MoveOuterCornerToDevicePixels(QWidget* window, const QPoint& corner) {
    xcb_connection_t* connection = ConnectionOf(window);
    const xcb_atom_t moveResize =
        connection ? Atom(connection, "_NET_MOVERESIZE_WINDOW") : xcb_atom_t(XCB_ATOM_NONE);
    QMargins frame;
    // Without the told frame the client position cannot be worked out, so this gives up before
    // anything is sent.
    if (moveResize == XCB_ATOM_NONE || !ToldFrameInDevicePixels(window, &frame))
        return false;
    // The told frame is in the server's pixels, as the corner is.
    SendMoveClientTo(connection, moveResize, window, corner + QPoint(frame.left(), frame.top()));
    // True means the request was sent; the window manager acts on it later, so the window may not
    // have moved yet.
    return true;
}

void TellStackingBeforeMapping(QWidget* window) {
    xcb_connection_t* connection = ConnectionOf(window);
    // The state property is the program's to write only while the window is unmapped; afterwards
    // the window manager maintains it, and changes have to be asked for by message.
    if (!connection || !window->testAttribute(Qt::WA_WState_Hidden))
        return;
    std::uint32_t states[2];
    std::uint32_t count = 0;
    if (window->windowFlags() & Qt::WindowStaysOnTopHint) {
        states[count++] = Atom(connection, "_NET_WM_STATE_ABOVE");
        states[count++] = Atom(connection, "_NET_WM_STATE_STAYS_ON_TOP");
    } else if (window->windowFlags() & Qt::WindowStaysOnBottomHint) {
        states[count++] = Atom(connection, "_NET_WM_STATE_BELOW");
    }
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_atom_t netState = Atom(connection, "_NET_WM_STATE");
    // Replaces the whole list of states. With neither stacking hint `count` is 0 and the list
    // becomes empty, which also clears a stacking state written earlier.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netState, XCB_ATOM_ATOM, 32, count,
                        states);
    xcb_flush(connection);
}

// Divides each told margin by the window's pixel ratio: 37 device pixels at ratio 1.5 are 24.67,
// rounded to 25. `frame` is left alone when nothing was told.
bool ToldFrameExtents(const QWidget* window, QMargins* frame) {
    QMargins told;
    if (!ToldFrameInDevicePixels(window, &told))
        return false;
    // In layout pixels, rounded as Qt rounds its own measure of the frame.
    const qreal ratio = window->devicePixelRatioF();
    *frame = QMargins(qRound(told.left() / ratio), qRound(told.top() / ratio),
                      qRound(told.right() / ratio), qRound(told.bottom() / ratio));
    return true;
}
