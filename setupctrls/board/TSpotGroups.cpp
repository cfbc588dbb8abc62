/*
 * Caches a board's direct child spots in two hashes, one by title and highlight type, one by
 * linked panel. The first query after a Forget fills both in one pass over the children; Restacked
 * and Linked then patch a built cache and do nothing to an unbuilt one. Group lists keep child
 * order, while holder lists may be stale or out of order, so OtherHolder checks and ranks them
 * itself.
 */
#include "TSpotGroups.h"

#include "TBoardHighlight.h"

#include <QWidget>

#include <algorithm>

TSpotGroups::TKey TSpotGroups::KeyOf(const TBoardHighlight* spot) {
    return {spot->Title(), static_cast<int>(spot->HighlightType())};
}

// What the spot's own sibling walk counts: a control of the board, not a window of its own.
bool TSpotGroups::Standing(const TBoardHighlight* spot) const {
    return spot->parentWidget() == FBoard && !spot->isWindow();
}

void TSpotGroups::Build() {
    FGroups.clear();
    FHolders.clear();
    for (QObject* child : FBoard->children()) {
        auto* spot = qobject_cast<TBoardHighlight*>(child);
        if (!spot || spot->isWindow())
            continue;
        FGroups[KeyOf(spot)].append(spot);
        if (const TRadioPanel* panel = spot->RadioPanel())
            FHolders[panel].append(spot);
    }
    FBuilt = true;
}

void TSpotGroups::Forget() {
    FBuilt = false;
    FGroups.clear();
    FHolders.clear();
}

QList<TBoardHighlight*> TSpotGroups::Group(const TBoardHighlight* spot) {
    if (!FBuilt)
        Build();
    return FGroups.value(KeyOf(spot));
}

TBoardHighlight* TSpotGroups::OtherHolder(const TBoardHighlight* spot, const TRadioPanel* panel) {
    if (!FBuilt)
        Build();
    QList<TBoardHighlight*> found;
    for (TBoardHighlight* holder : FHolders.value(panel)) {
        if (holder != spot && holder->RadioPanel() == panel && Standing(holder) &&
            !spot->IsSiblingOf(holder) && !found.contains(holder))
            found.append(holder);
    }
    // With no match, value(0) yields null rather than failing on an empty list.
    if (found.size() < 2)
        return found.value(0);
    // Two groups holding one panel is already a fault of the layout; which of them is named
    // follows the child order, as the walk over the board's controls found it.
    const QObjectList& children = FBoard->children();
    // Linked appends and Restacked leaves FHolders alone, so list order proves nothing; the
    // current child index decides.
    return *std::min_element(found.begin(), found.end(), [&children](auto* a, auto* b) {
        return children.indexOf(a) < children.indexOf(b);
    });
}

void TSpotGroups::Restacked(TBoardHighlight* spot) {
    if (!FBuilt)
        return;
    const QObjectList& children = FBoard->children();
    const bool last = !children.isEmpty() && children.last() == spot;
    const bool first = !children.isEmpty() && children.first() == spot;
    // Only an end position fixes the spot's place within its group. Anywhere between, the cache is
    // dropped and rebuilt on the next query.
    if (!Standing(spot) || (!last && !first)) {
        Forget();
        return;
    }
    // Raising a in [a, b, c] gives [b, c, a]; lowering c gives [c, a, b].
    QList<TBoardHighlight*>& group = FGroups[KeyOf(spot)];
    group.removeOne(spot);
    if (last)
        group.append(spot);
    else
        group.prepend(spot);
}

void TSpotGroups::Linked(TBoardHighlight* spot, const TRadioPanel* panel) {
    // An unbuilt cache needs no entry, as Build reads each spot's panel itself.
    if (!FBuilt || !panel)
        return;
    QList<TBoardHighlight*>& holders = FHolders[panel];
    if (!holders.contains(spot))
        holders.append(spot);
}
