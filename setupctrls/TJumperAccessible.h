#pragma once

#include <QAccessibleWidget>

class TTwoJumper;

// A drawn jumper as a screen reader sees it: a check box, checked while the jumper is closed.
class TJumperAccessible : public QAccessibleWidget {
public:
    explicit TJumperAccessible(TTwoJumper* jumper);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TTwoJumper* Jumper() const;
};
