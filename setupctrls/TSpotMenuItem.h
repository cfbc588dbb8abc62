#pragma once

#include <QAction>
#include <QPointer>

class TBoardHighlight;

// A spot's menu item: it remembers the spot that made it, whose MenuItemClick is its click action.
class TSpotMenuItem : public QAction {
    Q_OBJECT

public:
    TSpotMenuItem(const QString& caption, TBoardHighlight* boundSpot, QObject* owner);

    TBoardHighlight* BoundSpot() const { return FBoundSpot; }

private:
    QPointer<TBoardHighlight> FBoundSpot;
};
