#include "TRadioPanel.h"

#include "TTwoJumper.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

TRadioPanel::TRadioPanel(QWidget* parent)
    : QWidget(parent), FColor(TColorOf(QGuiApplication::palette().color(QPalette::Button))) {
    // Anchors stay [akLeft, akTop] (what AnchorsOf reports for a control without a rule) until
    // the popup window anchors the panel with its final anchors.
    resize(194, 100);
    setVisible(false);
}

TRadioPanel::~TRadioPanel() = default;

void TRadioPanel::SetRadioEnabled(bool value) {
    if (FRadioEnabled == value)
        return;
    FRadioEnabled = value;
}

void TRadioPanel::SetLines(const QStringList& value) {
    if (FLines == value)
        return;
    FLines = value;
}

void TRadioPanel::SetMemoHeight(int value) {
    if (FMemoHeight == value)
        return;
    FMemoHeight = value;
}

void TRadioPanel::SetFinalAnchors(TAnchors value) {
    if (FFinalAnchors == value)
        return;
    // In the main window the panel keeps [akLeft, akTop]; the final anchors only make sense
    // relative to the popup window.
    if (FInPopup)
        SetAnchors(this, value);
    FFinalAnchors = value;
}

void TRadioPanel::SetBevelOuter(TBevelCut value) {
    if (FBevelOuter == value)
        return;
    FBevelOuter = value;
    update();
}

void TRadioPanel::SetColor(TColor value) {
    if (FColor == value)
        return;
    FColor = value;
    // Repainting the panel repaints the jumpers on it, which take its colour as background.
    update();
}

void TRadioPanel::JumperClicked(TTwoJumper* jumper) {
    bool changed = false;
    // Only jumpers of exactly this class take part; check boxes, labels and derived jumpers
    // are left as they are.
    for (QObject* child : children()) {
        if (qstrcmp(child->metaObject()->className(), "TTwoJumper") != 0)
            continue;
        auto* other = qobject_cast<TTwoJumper*>(child);
        if (!other)
            continue;
        const bool target = other == jumper;
        if (other->Closed() != target)
            changed = true;
        other->SetClosed(target);
    }
    if (changed && OnRadioChange)
        OnRadioChange(jumper);
}

void TRadioPanel::DesigningChanged() {
    // A hidden panel cannot be edited in a designer: there it stays on the form, and its dashed
    // edge says that it is hidden at run time.
    setVisible(Designing());
}

void TRadioPanel::paintEvent(QPaintEvent*) {
    if (Designing())
        FDesignHidden = true;
    QPainter painter(this);
    painter.fillRect(rect(), ColorOf(FColor));
    if (FBevelOuter == bvRaised || FBevelOuter == bvLowered)
        qDrawShadePanel(&painter, rect(), palette(), FBevelOuter == bvLowered, 1);
    if (FDesignHidden && Designing()) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
}
