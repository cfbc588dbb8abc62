/*
 * Presents a jumper to assistive tools as a check box and turns their toggle request into a click.
 * The state is read from the jumper at each query, so no copy here can go stale.
 */
#include "TJumperAccessible.h"

#include "TTwoJumper.h"

TJumperAccessible::TJumperAccessible(TTwoJumper* jumper)
    : QAccessibleWidget(jumper, QAccessible::CheckBox) {}

TTwoJumper* TJumperAccessible::Jumper() const {
    // The constructor takes nothing but a TTwoJumper, which makes this downcast valid.
    return static_cast<TTwoJumper*>(widget());
}

QAccessible::State TJumperAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Jumper()->Closed();
    return state;
}

QStringList TJumperAccessible::actionNames() const {
    return {toggleAction()};
}

void TJumperAccessible::doAction(const QString& actionName) {
    // Toggling from a screen reader is a click: the template's mirror follows it.
    if (actionName == toggleAction() && Jumper()->isEnabled())
        Jumper()->Click();
}
