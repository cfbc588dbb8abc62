#pragma once

#include "setupctrls_export.h"

#include <QCheckBox>

// A check box that carries a Tag, as every component of a layout does.
class SETUPCTRLS_EXPORT TCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

private:
    int FTag = 0;
};
