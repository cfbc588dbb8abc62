#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

class QWidget;
class TBoardHighlight;
class TRadioPanel;

// The spots of one board by group (an equal Title and HighlightType) and by the option panel
// they link, so that a hover asks its group's members and a link asks the panel's holders
// without walking every spot of the board. Built when first asked; the board forgets it when
// its children change, a spot when its title, kind or standing as a window changes, and a raised
// spot moves to the end of its group, where the child order puts it.
class TSpotGroups {
public:
    explicit TSpotGroups(const QWidget* board) : FBoard(board) {}

    // The members of `spot`'s group in the board's child order, the spot itself included.
    QList<TBoardHighlight*> Group(const TBoardHighlight* spot);
    // The first spot in child order, `spot` and its group aside, that links `panel`.
    TBoardHighlight* OtherHolder(const TBoardHighlight* spot, const TRadioPanel* panel);

    void Forget();
    // `spot` went up or down among the board's children.
    void Restacked(TBoardHighlight* spot);
    // `spot` now links `panel`.
    void Linked(TBoardHighlight* spot, const TRadioPanel* panel);

private:
    using TKey = std::pair<QString, int>;
    static TKey KeyOf(const TBoardHighlight* spot);
    bool Standing(const TBoardHighlight* spot) const;
    void Build();

    const QWidget* FBoard;
    bool FBuilt = false;
    QHash<TKey, QList<TBoardHighlight*>> FGroups;
    // May hold spots that have since linked another panel: they are checked when asked.
    QHash<const TRadioPanel*, QList<TBoardHighlight*>> FHolders;
};
