/*
 * Keeps a control's anchors in a TAnchorKeeper looked up among its direct children and,
 * separately, fits a client area to the bounding box of its children.
 */
#include "Anchors.h"

#include "TAnchorKeeper.h"

#include <QWidget>

using namespace SetupEnums;

void SetAnchors(QWidget* control, TAnchors anchors) {
    if (auto* keeper = control->findChild<TAnchorKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        keeper->SetAnchors(anchors);
    else
        new TAnchorKeeper(control, anchors);
}

TAnchors AnchorsOf(const QWidget* control) {
    if (auto* keeper = control->findChild<TAnchorKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return keeper->Anchors();
    return akLeft | akTop;
}

void FitClientToChildren(QWidget* client) {
    QRect box;
    const auto children = client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // Asks isHidden() rather than isVisible(), so children of a window not yet shown still
        // count.
        if (!child->isWindow() && !child->isHidden())
            box = box.isNull() ? child->geometry() : box.united(child->geometry());
    }
    if (box.isNull())
        return;
    // Children at (10,20) sized 30x10 and at (50,40) sized 20x20 give a 60x40 box; each moves by
    // (-10,-20).
    for (QWidget* child : children) {
        if (!child->isWindow() && !child->isHidden())
            child->move(child->pos() - box.topLeft());
    }
    client->resize(box.size());
}
