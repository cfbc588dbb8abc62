/*
 * Measures a window's frame and uses the margins it is handed to turn client rectangles into outer
 * ones and outer corners back into client positions.
 */
#include "WindowFrame.h"

#include "X11Window.h"

#include <QWidget>
#include <QWindow>

QMargins FrameOf(const QWidget* window) {
    QMargins frame;
    if (window->isVisible() && ToldFrameExtents(window, &frame))
        return frame;
    // Before the native window exists there is no handle, and the frame counts as zero.
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

QRect OuterRect(const QWidget* window, const QMargins& frame) {
    return window->geometry().marginsAdded(frame);
}

void PlaceOuterCorner(QWidget* window, const QPoint& corner, const QMargins& frame) {
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}
