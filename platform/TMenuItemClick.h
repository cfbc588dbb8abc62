#pragma once

#include "setupctrls_export.h"

#include <QObject>

#include <functional>

class QAction;

// A menu item's click action as a layout binds it, which can also be run for a Sender of the
// caller's choosing. Qt's triggered() tells no Sender and toggles a checkable item; a walk
// through a menu runs an item's action in the walker's name and leaves the item's check mark
// as it is.
class SETUPCTRLS_EXPORT TMenuItemClick : public QObject {
    Q_OBJECT

public:
    using THandler = std::function<void(QObject* sender)>;

    // Binds `handler` as the item's click action: choosing the item runs it with the item as the
    // Sender. A later binding replaces an earlier one.
    static void Bind(QAction* item, THandler handler);
    // Runs the item's click action with `sender`; false when the item has none.
    static bool Run(QAction* item, QObject* sender);

private:
    TMenuItemClick(QAction* item, THandler handler);
    static TMenuItemClick* Of(const QAction* item);

    THandler FHandler;
};
