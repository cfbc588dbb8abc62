#pragma once

#include "setupctrls_export.h"

#include <QAction>
#include <QPointer>

#include <memory>

class TBoardHighlight;
class TSpotMenuItemPrivate;

/// \file
/// The menu items that the spots add to the main window's menus.

/// A spot's menu item: it remembers the spot that made it, whose MenuItemClick is its click action.
///
/// The spots make these items themselves, in the menu that their board's `Menu` names; a template
/// makes none. Choosing one runs the spot's `MenuItemClick` with the item, which opens or closes
/// the spot's popup pinned.
class SETUPCTRLS_EXPORT TSpotMenuItem : public QAction {
    Q_OBJECT

public:
    /// An item captioned \a caption in the menu \a owner, bound to \a boundSpot. The item does
    /// not own the spot and lets go of it when the spot is destroyed.
    TSpotMenuItem(const QString& caption, TBoardHighlight* boundSpot, QObject* owner);
    ~TSpotMenuItem() override;

    /// The spot that made the item; null once that spot is destroyed.
    ///
    /// Out of line: the spot's class is only declared here, so that this header stands alone.
    TBoardHighlight* BoundSpot() const;

    /// An item carries a check mark only while its group's popup is pinned. Otherwise it is not
    /// checkable at all: styles draw an empty box beside every checkable item, which would read
    /// as an option the user could tick.
    static void SetPinMark(QAction* item, bool pinned);

private:
    // What only the item itself reads, kept out of this header so that it can change without
    // rebuilding the templates that use the item.
    const std::unique_ptr<TSpotMenuItemPrivate> d;
};
