#include "TJumperAccessible.h"

#include "TTwoJumper.h"

TJumperAccessible::TJumperAccessible(TTwoJumper* jumper)
    : QAccessibleWidget(jumper, QAccessible::CheckBox) {}

TTwoJumper* TJumperAccessible::Jumper() const {
    return static_cast<TTwoJumper*>(widget());
}

QAccessible::State TJumperAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Jumper()->Closed();
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
TJumperAccessible::relations(QAccessible::Relation match) const {
    auto related = QAccessibleWidget::relations(match);
    QWidget* panel = Jumper()->parentWidget();
    if (!(match & QAccessible::Controller) || !panel)
        return related;
    // A control declares what it drives by connecting its controlling signal to it (a check box
    // its toggled signal); the jumper's side of that relation is found among its siblings.
    for (QObject* object : panel->children()) {
        auto* sibling = qobject_cast<QWidget*>(object);
        if (!sibling || sibling == Jumper() || sibling->isWindow())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(sibling);
        if (!face)
            continue;
        for (const auto& [target, relation] : face->relations(QAccessible::Controlled)) {
            if (target && target->object() == Jumper())
                related.append({face, QAccessible::Controller});
        }
    }
    return related;
}

QStringList TJumperAccessible::actionNames() const {
    return {toggleAction()};
}

void TJumperAccessible::doAction(const QString& actionName) {
    // Toggling from a screen reader is a click: the template's mirror follows it.
    if (actionName == toggleAction() && Jumper()->isEnabled())
        Jumper()->Click();
}
