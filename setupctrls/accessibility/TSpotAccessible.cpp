#include "TSpotAccessible.h"

#include "TBoardHighlight.h"
#include "TRadioPanel.h"

TSpotAccessible::TSpotAccessible(TBoardHighlight* spot)
    : QAccessibleWidget(spot, QAccessible::Button) {}

TBoardHighlight* TSpotAccessible::Spot() const {
    return static_cast<TBoardHighlight*>(widget());
}

QString TSpotAccessible::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(kind);
    if (!Spot()->PopupCaption().isEmpty())
        return Spot()->PopupCaption();
    if (TRadioPanel* panel = Spot()->RadioPanel(); panel && !panel->Lines().isEmpty())
        return panel->Lines().first();
    return QString();
}

QAccessible::State TSpotAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Checked carries the pinned state to screen readers: the desktop bridge passes on checked
    // changes but drops pressed ones. Pressed stays for clients that read it in-process.
    const bool pinned = Spot()->GroupPinned();
    state.checkable = true;
    state.checked = pinned;
    state.pressed = pinned;
    return state;
}

QStringList TSpotAccessible::actionNames() const {
    return {pressAction()};
}

void TSpotAccessible::doAction(const QString& actionName) {
    // Pressing the spot opens and pins its popup, as choosing its menu item does.
    if (actionName == pressAction())
        Spot()->MenuItemClick(Spot());
}
