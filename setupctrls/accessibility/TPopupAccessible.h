#pragma once

#include "setupctrls_export.h"

#include <QAccessibleWidget>

class TPopupForm;

// A spot's popup window, described to a screen reader by its option panel's lines.
class SETUPCTRLS_TESTS_EXPORT TPopupAccessible : public QAccessibleWidget {
public:
    explicit TPopupAccessible(TPopupForm* popup);

    QString text(QAccessible::Text kind) const override;
};
