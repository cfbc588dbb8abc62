#pragma once

#include "setupctrls_export.h"

#include <QObject>

#include <functional>

class QAction;

/// \file
/// The click action of a layout's menu item, which can be run in another sender's name.

/// A menu item's click action as a layout binds it, which can also be run for a Sender of the
/// caller's choosing. Qt's triggered() tells no Sender and toggles a checkable item; a walk
/// through a menu runs an item's action in the walker's name and leaves the item's check mark
/// as it is.
///
/// A template binds each menu item of its layout with Bind() rather than connecting to
/// `QAction::triggered`: when a popup's Previous or Next button steps onto an item that stands in
/// a spot menu, the spot runs the item's action with Run(), and the handler gets the spot as its
/// Sender.
class SETUPCTRLS_EXPORT TMenuItemClick : public QObject {
    Q_OBJECT

public:
    /// A click action: \a sender is the item when the user chose it, or whoever ran it.
    using THandler = std::function<void(QObject* sender)>;

    /// Binds `handler` as the item's click action: choosing the item runs it with the item as the
    /// Sender. A later binding replaces an earlier one.
    ///
    /// The binding lives as long as the item. An exception the handler raises reaches
    /// TApplication's error box like that of any other handler.
    static void Bind(QAction* item, THandler handler);
    /// Runs the item's click action with `sender`; false when the item has none.
    ///
    /// The item's check mark is left as it is. A null \a item, an item never bound and one bound
    /// to an empty handler all have none.
    static bool Run(QAction* item, QObject* sender);

private:
    TMenuItemClick(QAction* item, THandler handler);
    static TMenuItemClick* Of(const QAction* item);

    THandler FHandler;
};
