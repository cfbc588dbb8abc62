#include "TSpotMenuItem.h"

#include "TBoardHighlight.h"

TSpotMenuItem::TSpotMenuItem(const QString& caption, TBoardHighlight* boundSpot, QObject* owner)
    : QAction(caption, owner), FBoundSpot(boundSpot) {
    setCheckable(true);
    // Qt flips a checkable item's mark before it reports the choice. The mark must show only
    // whether the group's popup is pinned, so the flip is undone and the bound spot judges the
    // choice by the state the user saw.
    connect(this, &QAction::triggered, this, [this](bool checked) {
        setChecked(!checked);
        if (FBoundSpot)
            FBoundSpot->MenuItemClick(this);
    });
}
