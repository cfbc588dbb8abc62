#pragma once

#include "setupctrls_export.h"

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// Outer rectangles of top-level windows, worked out from a frame the caller knows. Qt's own
// frameGeometry() and move() use a frame it caches per widget, which lags behind for a moment
// after the window manager has told a new one; placing a window then put it off by the frame.

// The window's frame: the one the window manager last told where it tells one (X11), else Qt's
// measure of it. Every placement reads a window's frame here, so that all agree.
SETUPCTRLS_TESTS_EXPORT QMargins FrameOf(const QWidget* window);

// The window's outer rectangle, its frame included.
SETUPCTRLS_TESTS_EXPORT QRect OuterRect(const QWidget* window, const QMargins& frame);

// Puts the window's outer corner at `corner`: its client area goes to the corner plus the
// frame's left and top.
SETUPCTRLS_TESTS_EXPORT void PlaceOuterCorner(QWidget* window, const QPoint& corner,
                                              const QMargins& frame);
