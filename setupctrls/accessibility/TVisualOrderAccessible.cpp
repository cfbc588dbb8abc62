/*
 * Offers a container's child controls to screen readers sorted by position. Counting, fetching and
 * looking up a child each sort the current children afresh through VisualOrder, so indexes agree
 * only while no control moves, appears or goes in between.
 */
#include "TVisualOrderAccessible.h"

#include <QFocusFrame>
#include <QMenu>

#include <algorithm>

TVisualOrderAccessible::TVisualOrderAccessible(QWidget* container) : QAccessibleWidget(container) {}

QList<QWidget*> TVisualOrderAccessible::VisualOrder(const QWidget* container) {
    QList<QWidget*> controls;
    for (QObject* object : container->children()) {
        auto* control = qobject_cast<QWidget*>(object);
        // Windows owned by the container and Qt's own helpers are no part of what it shows.
        if (!control || control->isWindow() || qobject_cast<QFocusFrame*>(control) ||
            qobject_cast<QMenu*>(control))
            continue;
        controls.append(control);
    }
    // Only exactly equal left edges form a column: controls at (10,50), (11,0) and (10,20) are
    // read as (10,20), (10,50), (11,0).
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        if (a->x() != b->x())
            return a->x() < b->x();
        return a->y() < b->y();
    });
    return controls;
}

int TVisualOrderAccessible::childCount() const {
    return static_cast<int>(VisualOrder(widget()).size());
}

QAccessibleInterface* TVisualOrderAccessible::child(int index) const {
    const QList<QWidget*> controls = VisualOrder(widget());
    if (index < 0 || index >= controls.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(controls.at(index));
}

int TVisualOrderAccessible::indexOfChild(const QAccessibleInterface* child) const {
    auto* control = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
    if (!control)
        return -1;
    // A widget that VisualOrder leaves out gives -1, the same as a null child.
    return static_cast<int>(VisualOrder(widget()).indexOf(control));
}
