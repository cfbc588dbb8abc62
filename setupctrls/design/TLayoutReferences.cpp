#include "TLayoutReferences.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"

void TLayoutReferences::Resolve(QWidget* owner) {
    if (!owner)
        return;
    // Depth first, in child order: the order in which the layout created the components, so
    // that the panel link rule judges the spots in that order.
    for (auto* board : owner->findChildren<TBoardImage*>())
        board->ResolveReferences();
    for (auto* spot : owner->findChildren<TBoardHighlight*>())
        spot->ResolveReferences();
}
