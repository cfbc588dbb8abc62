#pragma once

#include "setupctrls_export.h"

#include <QAction>
#include <QPointer>

#include <memory>

class TBoardHighlight;
class TSpotMenuItemPrivate;

// A spot's menu item: it remembers the spot that made it, whose MenuItemClick is its click action.
class SETUPCTRLS_EXPORT TSpotMenuItem : public QAction {
    Q_OBJECT

public:
    TSpotMenuItem(const QString& caption, TBoardHighlight* boundSpot, QObject* owner);
    ~TSpotMenuItem() override;

    // Out of line: the spot's class is only declared here, so that this header stands alone.
    TBoardHighlight* BoundSpot() const;

    // An item carries a check mark only while its group's popup is pinned. Otherwise it is not
    // checkable at all: styles draw an empty box beside every checkable item, which would read
    // as an option the user could tick.
    static void SetPinMark(QAction* item, bool pinned);

private:
    // What only the item itself reads, kept out of this header so that it can change without
    // rebuilding the templates that use the item.
    const std::unique_ptr<TSpotMenuItemPrivate> d;
};
