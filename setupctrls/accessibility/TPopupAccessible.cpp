/*
 * Answers a request for a popup's description with its option panel's lines, joined by line
 * breaks; other kinds of text come from QAccessibleWidget.
 */
#include "TPopupAccessible.h"

#include "TBoardHighlight.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

TPopupAccessible::TPopupAccessible(TPopupForm* popup)
    : QAccessibleWidget(popup, QAccessible::Window) {}

QString TPopupAccessible::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Description)
        return QAccessibleWidget::text(kind);
    auto* popup = static_cast<TPopupForm*>(widget());
    TBoardHighlight* spot = popup->Highlight();
    // The popup holds its spot weakly, so the spot may be gone.
    TRadioPanel* panel = spot ? spot->RadioPanel() : nullptr;
    if (!panel)
        return QAccessibleWidget::text(kind);
    return panel->Lines().join(QLatin1Char('\n'));
}
