#pragma once

#include "setupctrls_export.h"

#include <QAccessibleWidget>

class TBoardHighlight;

// A highlight spot as a screen reader sees it: a checkable button named after its popup (an
// untitled spot after its panel's first line), checked while its popup is pinned; pressing it
// opens and pins the popup.
class SETUPCTRLS_TESTS_EXPORT TSpotAccessible : public QAccessibleWidget {
public:
    explicit TSpotAccessible(TBoardHighlight* spot);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TBoardHighlight* Spot() const;
};
