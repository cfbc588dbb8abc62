/*
 * Widens captions that are narrower than their size hint, never narrowing one, and skips the whole
 * pass while TFittedCaptions reports them unchanged.
 */
#include "CaptionFit.h"

#include "TFittedCaptions.h"

#include <QAbstractButton>
#include <QLabel>

void KeepCaptionUnclipped(QWidget* control) {
    const int needed = control->sizeHint().width();
    if (needed <= control->width())
        return;
    const int growth = needed - control->width();
    auto* label = qobject_cast<QLabel*>(control);
    const bool rightAligned = label && (label->alignment() & Qt::AlignRight);
    // A right-aligned label at x 100, 50 wide but needing 60, moves to x 90: its right edge stays
    // at 150.
    const int left = rightAligned ? control->x() - growth : control->x();
    control->setGeometry(left, control->y(), needed, control->height());
}

void KeepCaptionsUnclipped(QWidget* parent) {
    QList<QWidget*> captions;
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child))
            captions.append(child);
    }
    TFittedCaptions* fitted = TFittedCaptions::Of(parent);
    if (fitted->Unchanged(captions))
        return;
    for (QWidget* control : captions)
        KeepCaptionUnclipped(control);
    // Comes after the growing, so the widths on record are the final ones.
    fitted->Remember(captions);
}
