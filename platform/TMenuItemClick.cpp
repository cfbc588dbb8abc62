/*
 * Keeps the handler in a child object of the menu item, so Bind and Run find it from the item
 * alone. Run calls it directly and emits no triggered signal.
 */
#include "TMenuItemClick.h"

#include <QAction>

TMenuItemClick::TMenuItemClick(QAction* item, THandler handler)
    : QObject(item), FHandler(std::move(handler)) {
    setObjectName(QStringLiteral("MenuItemClick"));
    connect(item, &QAction::triggered, this, [this, item] { FHandler(item); });
}

TMenuItemClick* TMenuItemClick::Of(const QAction* item) {
    return item->findChild<TMenuItemClick*>(QString(), Qt::FindDirectChildrenOnly);
}

void TMenuItemClick::Bind(QAction* item, THandler handler) {
    if (TMenuItemClick* bound = Of(item)) {
        // The constructor's connection reads FHandler at each trigger, so no second connect is
        // needed.
        bound->FHandler = std::move(handler);
        return;
    }
    new TMenuItemClick(item, std::move(handler));
}

bool TMenuItemClick::Run(QAction* item, QObject* sender) {
    TMenuItemClick* bound = item ? Of(item) : nullptr;
    if (!bound || !bound->FHandler)
        return false;
    bound->FHandler(sender);
    return true;
}
