#include "TPCIForm.h"

#include "Anchors.h"
#include "TBesideMainForm.h"
#include "THideOnClose.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace SetupEnums;

namespace {
const QRect PCIMemoBounds(8, 8, 305, 89);
constexpr int CloseButtonTop = 105;
const QSize CloseButtonSize(73, 25);
} // namespace

// The installed-cards window's controls.
class TPCIFormPrivate {
public:
    QPlainTextEdit* FPCIMemo = nullptr;
    QPushButton* FCloseButton = nullptr;
};

TPCIForm::TPCIForm(QWidget* owner, const QString& caption)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint),
      d(std::make_unique<TPCIFormPrivate>()) {
    setObjectName(QStringLiteral("PCIForm"));
    new THideOnClose(this);
    new TBesideMainForm(this);
    setWindowTitle(caption);
    resize(320, 240);
    // The window opens on screen the moment the listing starts, before it has anything to show,
    // so the user sees that the cards are being looked for.
    show();
    CreateControls();
    ArrangeControls();
}

TPCIForm::~TPCIForm() = default;

QPlainTextEdit* TPCIForm::PCIMemo() const {
    return d->FPCIMemo;
}

QPushButton* TPCIForm::CloseButton() const {
    return d->FCloseButton;
}

void TPCIForm::CreateControls() {
    // Made before the list: the focus chain follows the order of creation, and the button comes
    // first in it.
    d->FCloseButton = new QPushButton(tr("Close"), this);
    d->FCloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Centred on the window as first made; the fit below moves it without centring it again.
    d->FCloseButton->setGeometry(
        QRect(QPoint((width() - CloseButtonSize.width()) / 2, CloseButtonTop), CloseButtonSize));

    d->FPCIMemo = new QPlainTextEdit(this);
    d->FPCIMemo->setObjectName(QStringLiteral("PCIMemo"));
    d->FPCIMemo->setGeometry(PCIMemoBounds);
    QFont memoFont(QStringLiteral("Tahoma"));
    memoFont.setPointSize(10);
    memoFont.setBold(true);
    d->FPCIMemo->setFont(memoFont);
    d->FPCIMemo->setReadOnly(true);
    d->FPCIMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Children added to a window already on screen stay hidden until shown.
    d->FPCIMemo->show();
    d->FCloseButton->show();
    d->FCloseButton->setFocus();
}

void TPCIForm::ArrangeControls() {
    FitClientToChildren(this);
    SetAnchors(d->FPCIMemo, akLeft | akTop | akRight | akBottom);
    SetAnchors(d->FCloseButton, akBottom);
}

void TPCIForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        d->FCloseButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
