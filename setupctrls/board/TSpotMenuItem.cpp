#include "TSpotMenuItem.h"

#include "TBoardHighlight.h"

class TSpotMenuItemPrivate {
public:
    explicit TSpotMenuItemPrivate(TBoardHighlight* boundSpot) : FBoundSpot(boundSpot) {}

    // Guarded: the spot may be destroyed while the menu bar that owns the item lives on.
    QPointer<TBoardHighlight> FBoundSpot;
};

TSpotMenuItem::TSpotMenuItem(const QString& caption, TBoardHighlight* boundSpot, QObject* owner)
    : QAction(caption, owner), d(std::make_unique<TSpotMenuItemPrivate>(boundSpot)) {
    // Qt clears a checked item's mark before it reports the choice. The mark must show only
    // whether the group's popup is pinned, so it is put back and the bound spot judges the
    // choice by the state the user saw; only a marked item is checkable.
    connect(this, &QAction::triggered, this, [this] {
        if (isCheckable())
            setChecked(true);
        if (d->FBoundSpot)
            d->FBoundSpot->MenuItemClick(this);
    });
}

TSpotMenuItem::~TSpotMenuItem() = default;

TBoardHighlight* TSpotMenuItem::BoundSpot() const {
    return d->FBoundSpot;
}

void TSpotMenuItem::SetPinMark(QAction* item, bool pinned) {
    if (pinned)
        item->setCheckable(true);
    item->setChecked(pinned);
    if (!pinned)
        item->setCheckable(false);
}
