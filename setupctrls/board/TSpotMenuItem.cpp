#include "TSpotMenuItem.h"

#include "TBoardHighlight.h"

TSpotMenuItem::TSpotMenuItem(const QString& caption, TBoardHighlight* boundSpot, QObject* owner)
    : QAction(caption, owner), FBoundSpot(boundSpot) {
    // Qt clears a checked item's mark before it reports the choice. The mark must show only
    // whether the group's popup is pinned, so it is put back and the bound spot judges the
    // choice by the state the user saw; only a marked item is checkable.
    connect(this, &QAction::triggered, this, [this] {
        if (isCheckable())
            setChecked(true);
        if (FBoundSpot)
            FBoundSpot->MenuItemClick(this);
    });
}

TBoardHighlight* TSpotMenuItem::BoundSpot() const {
    return FBoundSpot;
}

void TSpotMenuItem::SetPinMark(QAction* item, bool pinned) {
    if (pinned)
        item->setCheckable(true);
    item->setChecked(pinned);
    if (!pinned)
        item->setCheckable(false);
}
