#pragma once

#include <QCheckBox>

// A check box that carries a Tag, as every component of a layout does.
class TCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

public:
    explicit TCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

    int Tag() const { return FTag; }
    void setTag(int value) { FTag = value; }

private:
    int FTag = 0;
};
