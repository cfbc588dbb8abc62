#pragma once

#include "setupctrls_export.h"

#include <QCheckBox>

/// \file
/// The check box of a layout's option panels.

/// A check box that carries a Tag, as every component of a layout does.
///
/// A handler that serves several check boxes can tell them apart by the Tag the layout gives
/// each. Its `toggled` signal fires on every change of state, by the user or by code.
class SETUPCTRLS_EXPORT TCheckBox : public QCheckBox {
    Q_OBJECT
    /// A number of the layout's choosing, 0 unless the layout sets one; the check box itself
    /// never reads it. Read with Tag(), written with setTag().
    Q_PROPERTY(int Tag READ Tag WRITE setTag NOTIFY TagChanged)

public:
    /// A check box without a caption and with Tag 0, a child of \a parent.
    explicit TCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

    /// The check box's Tag.
    int Tag() const { return FTag; }
    /// Sets the check box's Tag.
    void setTag(int value) {
        if (FTag == value)
            return;
        FTag = value;
        emit TagChanged(value);
    }

signals:
    /// Tag changed.
    void TagChanged(int value);

private:
    int FTag = 0;
};
