#include "TRadioPanel.h"

#include "TTwoJumper.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

using namespace SetupEnums;

// The panel's state; its colour starts as the palette's button colour when the panel is made.
class TRadioPanelPrivate {
public:
    explicit TRadioPanelPrivate(TColor color) : FColor(color) {}

    QPointer<QPlainTextEdit> FStatusMemo;
    bool FRadioEnabled = false;
    QStringList FLines;
    int FMemoHeight = 58;
    TAnchors FFinalAnchors = akLeft | akTop;
    bool FInPopup = false;
    TRadioPanel::TBevelCut FBevelOuter = TRadioPanel::bvNone;
    TColor FColor;
    bool FDesignHidden = false;
};

TRadioPanel::TRadioPanel(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TRadioPanelPrivate>(
                           TColorOf(QGuiApplication::palette().color(QPalette::Button)))) {
    // Anchors stay [akLeft, akTop] (what AnchorsOf reports for a control without a rule) until
    // the popup window anchors the panel with its final anchors.
    resize(194, 100);
    setVisible(false);
}

TRadioPanel::~TRadioPanel() = default;

bool TRadioPanel::RadioEnabled() const {
    return d->FRadioEnabled;
}

const QStringList& TRadioPanel::Lines() const {
    return d->FLines;
}

int TRadioPanel::MemoHeight() const {
    return d->FMemoHeight;
}

TAnchors TRadioPanel::FinalAnchors() const {
    return d->FFinalAnchors;
}

TRadioPanel::TBevelCut TRadioPanel::BevelOuter() const {
    return d->FBevelOuter;
}

TColor TRadioPanel::Color() const {
    return d->FColor;
}

bool TRadioPanel::InPopup() const {
    return d->FInPopup;
}

void TRadioPanel::setInPopup(bool value) {
    d->FInPopup = value;
}

bool TRadioPanel::DesignHidden() const {
    return d->FDesignHidden;
}

QPlainTextEdit* TRadioPanel::StatusMemo() const {
    return d->FStatusMemo;
}

void TRadioPanel::setStatusMemo(QPlainTextEdit* memo) {
    d->FStatusMemo = memo;
}

void TRadioPanel::setRadioEnabled(bool value) {
    if (d->FRadioEnabled == value)
        return;
    d->FRadioEnabled = value;
    emit RadioEnabledChanged(value);
}

void TRadioPanel::setLines(const QStringList& value) {
    if (d->FLines == value)
        return;
    d->FLines = value;
    emit LinesChanged(value);
}

void TRadioPanel::setMemoHeight(int value) {
    if (d->FMemoHeight == value)
        return;
    d->FMemoHeight = value;
    emit MemoHeightChanged(value);
}

void TRadioPanel::setFinalAnchors(TAnchors value) {
    if (d->FFinalAnchors == value)
        return;
    // In the main window the panel keeps [akLeft, akTop]; the final anchors only make sense
    // relative to the popup window.
    if (d->FInPopup)
        SetAnchors(this, value);
    d->FFinalAnchors = value;
    emit FinalAnchorsChanged(value);
}

void TRadioPanel::setBevelOuter(TBevelCut value) {
    if (d->FBevelOuter == value)
        return;
    d->FBevelOuter = value;
    update();
    emit BevelOuterChanged(value);
}

void TRadioPanel::setColor(TColor value) {
    if (d->FColor == value)
        return;
    d->FColor = value;
    // Repainting the panel repaints the jumpers on it, which take its colour as background.
    update();
    emit ColorChanged(value);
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
        other->setClosed(target);
    }
    if (changed)
        emit radioChanged(jumper);
}

void TRadioPanel::DesigningChanged() {
    // A hidden panel cannot be edited in a designer: there it stays on the form, and its dashed
    // edge says that it is hidden at run time.
    setVisible(Designing());
}

void TRadioPanel::paintEvent(QPaintEvent*) {
    if (Designing())
        d->FDesignHidden = true;
    QPainter painter(this);
    painter.fillRect(rect(), ColorOf(d->FColor));
    if (d->FBevelOuter == bvRaised || d->FBevelOuter == bvLowered)
        qDrawShadePanel(&painter, rect(), palette(), d->FBevelOuter == bvLowered, 1);
    if (d->FDesignHidden && Designing()) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
}
