#pragma once

#include "setupctrls_export.h"

#include <cstdint>

class QMargins;
class QPoint;
class QWidget;

// What the program asks of the X11 window manager directly, where Qt offers no way; on other
// platforms these do nothing.

// The atom of `name` on the program's X11 connection; none (0) on other platforms.
SETUPCTRLS_TESTS_EXPORT std::uint32_t X11Atom(const char* name);

// Qt gives a window without a caption the application's name as its title on X11. A window whose
// caption is empty by design shows an empty title bar instead: this writes the empty title into
// the window's X11 properties, after Qt has written its own. Elsewhere it does nothing.
SETUPCTRLS_TESTS_EXPORT void ShowCaptionAsIs(QWidget* window);

// Whether a pointer button is held down. While the window manager moves or resizes a window it
// holds the pointer, and the program is told of neither the button nor the motion; the X server
// still knows the button. Elsewhere it is what Qt knows.
SETUPCTRLS_TESTS_EXPORT bool PointerButtonHeld();

// Asks the window manager to put the window's outer (frame) corner at `corner`, as a program's own
// move: the window's frame must be known.
SETUPCTRLS_TESTS_EXPORT void MoveFrameTo(QWidget* window, const QPoint& corner);

// Tells the window manager, on a window that is not mapped, the stacking it is to keep once mapped
// (above others for a window that stays on top). Qt tells it as it shows the window; a window that
// is un-minimised while hidden is mapped before that.
SETUPCTRLS_TESTS_EXPORT void TellStackingBeforeMapping(QWidget* window);

// The frame the window manager last told for a mapped window (_NET_FRAME_EXTENTS), read now, in
// layout pixels. Qt caches what it measured when the frame last changed, and a measure taken while
// the window manager was still rearranging the frame (a window just restored from maximised) stays
// wrong until the next change. False where the frame is not told this way.
SETUPCTRLS_TESTS_EXPORT bool ToldFrameExtents(const QWidget* window, QMargins* frame);

// Where `widget`'s top-left corner stands in the X server's own pixels: its window's place as the
// server tells it, plus the widget's place within the window scaled as Qt draws it. Under a scale
// factor, layout pixels name only every second (or every 1.5th) pixel of the screen, so a corner
// worked out in them can miss by one. False where the server cannot tell (not X11, not created).
SETUPCTRLS_TESTS_EXPORT bool DevicePixelsOf(const QWidget* widget, QPoint* corner);

// Moves a mapped window so that its outer (frame) corner stands at `corner` in the X server's own
// pixels, by the frame the window manager told, as a program's own move. False, and nothing done,
// where the frame is not told this way.
SETUPCTRLS_TESTS_EXPORT bool MoveOuterCornerToDevicePixels(QWidget* window, const QPoint& corner);
