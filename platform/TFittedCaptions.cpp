/*
 * Stores the text, font and width of a list of captions, for a caller to test with Unchanged
 * before fitting and to renew with Remember afterwards. Entries are compared by position, so the
 * same captions in another order count as changed.
 */
#include "TFittedCaptions.h"

#include <QAbstractButton>
#include <QLabel>

TFittedCaptions::TFittedCaptions(QWidget* parent) : QObject(parent) {}

TFittedCaptions* TFittedCaptions::Of(QWidget* parent) {
    if (auto* record = parent->findChild<TFittedCaptions*>(QString(), Qt::FindDirectChildrenOnly))
        return record;
    return new TFittedCaptions(parent);
}

TFittedCaptions::TFitted TFittedCaptions::FittedOf(QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const QString text = label ? label->text() : button ? button->text() : QString();
    return {control, text, control->font(), control->width()};
}

bool TFittedCaptions::Unchanged(const QList<QWidget*>& captions) const {
    // Without the flag an empty list would match the empty record before anything was remembered.
    if (!FRemembered || captions.size() != FFitted.size())
        return false;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (!(FittedOf(captions.at(i)) == FFitted.at(i)))
            return false;
    }
    return true;
}

void TFittedCaptions::Remember(const QList<QWidget*>& captions) {
    FFitted.clear();
    for (QWidget* control : captions)
        FFitted.append(FittedOf(control));
    FRemembered = true;
}
