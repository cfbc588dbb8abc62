#pragma once

#include "setupctrls_export.h"

#include <QAccessibleWidget>

// A container whose children a screen reader meets in the order the eye reads them: column by
// column from left to right, each column from top to bottom. The order in which a layout
// happened to create its controls means nothing to a user who cannot see them.
class SETUPCTRLS_TESTS_EXPORT TVisualOrderAccessible : public QAccessibleWidget {
public:
    explicit TVisualOrderAccessible(QWidget* container);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The container's child controls as read: by left edge, then by top edge.
    static QList<QWidget*> VisualOrder(const QWidget* container);
};
