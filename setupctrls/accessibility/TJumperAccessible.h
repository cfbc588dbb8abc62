#pragma once

#include "setupctrls_export.h"

#include <QAccessibleWidget>

class TTwoJumper;

// A drawn jumper as a screen reader sees it: a check box, checked while the jumper is closed, and
// controlled by whichever control of its panel declares that it drives it.
class SETUPCTRLS_TESTS_EXPORT TJumperAccessible : public QAccessibleWidget {
public:
    explicit TJumperAccessible(TTwoJumper* jumper);

    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TTwoJumper* Jumper() const;
};
