/*
 * Converts between the client geometry Qt works with and the outer rectangle that includes the
 * window's frame.
 */
#include "WindowFrame.h"

#include <QWidget>

QRect OuterRect(const QWidget* window, const QMargins& frame) {
    return window->geometry().marginsAdded(frame);
}

void PlaceOuterCorner(QWidget* window, const QPoint& corner, const QMargins& frame) {
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}
