#pragma once

#include <QAction>
#include <QPointer>

class TBoardHighlight;

// A spot's menu item: it remembers the spot that made it, whose MenuItemClick is its click action.
class TSpotMenuItem : public QAction {
    Q_OBJECT

public:
    TSpotMenuItem(const QString& caption, TBoardHighlight* boundSpot, QObject* owner);

    // Out of line: the spot's class is only declared here, so that this header stands alone.
    TBoardHighlight* BoundSpot() const;

    // An item carries a check mark only while its group's popup is pinned. Otherwise it is not
    // checkable at all: styles draw an empty box beside every checkable item, which would read
    // as an option the user could tick.
    static void SetPinMark(QAction* item, bool pinned);

private:
    QPointer<TBoardHighlight> FBoundSpot;
};
