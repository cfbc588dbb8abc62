/*
 * Moves or resizes a control when its parent's size changes, working through an event filter on
 * both. Record stores the control's geometry together with the parent's size, and Apply computes
 * each new place from that stored pair, not from its last result, so rounding does not build up
 * over many resizes. A parent resize leads to Apply; a change to the control from elsewhere leads
 * to Record.
 */
#include "TAnchorKeeper.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

using namespace SetupEnums;

TAnchorKeeper::TAnchorKeeper(QWidget* control, TAnchors anchors)
    : QObject(control), FControl(control), FAnchors(anchors) {
    setObjectName(QStringLiteral("AnchorKeeper"));
    control->installEventFilter(this);
    Record();
}

void TAnchorKeeper::SetAnchors(TAnchors anchors) {
    FAnchors = anchors;
    Record();
}

void TAnchorKeeper::Record() {
    if (FWatchedParent != FControl->parentWidget()) {
        if (FWatchedParent)
            FWatchedParent->removeEventFilter(this);
        FWatchedParent = FControl->parentWidget();
        if (FWatchedParent)
            FWatchedParent->installEventFilter(this);
    }
    FOriginal = FControl->geometry();
    FParentOriginal = FWatchedParent ? FWatchedParent->size() : QSize();
}

bool TAnchorKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWatchedParent && event->type() == QEvent::Resize) {
        Apply();
    } else if (watched == FControl && !FApplying) {
        // A control moved or re-parented by the program takes its new place as the rule.
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Move ||
            event->type() == QEvent::Resize)
            Record();
    }
    return false;
}

void TAnchorKeeper::Axis(bool nearEdge, bool farEdge, int start, int length, int oldSpan,
                         int newSpan, int* newStart, int* newLength) {
    *newStart = start;
    *newLength = length;
    const int delta = newSpan - oldSpan;
    if (nearEdge && farEdge) {
        *newLength = length + delta;
    } else if (farEdge) {
        *newStart = start + delta;
    } else if (!nearEdge && oldSpan > 0) {
        // With neither edge anchored the centre keeps its share of the span: start 10, length 20
        // and a span going from 100 to 200 give centre 40 and start 30.
        const double centre = (start + length / 2.0) * newSpan / oldSpan;
        *newStart = static_cast<int>(std::lrint(centre - length / 2.0));
    }
}

void TAnchorKeeper::Apply() {
    if (!FWatchedParent || !FParentOriginal.isValid())
        return;
    const QSize span = FWatchedParent->size();
    int left, width, top, height;
    Axis(FAnchors & akLeft, FAnchors & akRight, FOriginal.x(), FOriginal.width(),
         FParentOriginal.width(), span.width(), &left, &width);
    Axis(FAnchors & akTop, FAnchors & akBottom, FOriginal.y(), FOriginal.height(),
         FParentOriginal.height(), span.height(), &top, &height);
    // The Move and Resize events sent during setGeometry come back to eventFilter; without the
    // flag Record would take the computed place as the new rule.
    FApplying = true;
    FControl->setGeometry(left, top, std::max(0, width), std::max(0, height));
    FApplying = false;
}
