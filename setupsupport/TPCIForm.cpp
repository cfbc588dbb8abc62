#include "TPCIForm.h"

#include "Anchors.h"
#include "TBesideMainForm.h"
#include "THideOnClose.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QRect PCIMemoBounds(8, 8, 305, 89);
constexpr int CloseButtonTop = 105;
const QSize CloseButtonSize(73, 25);
} // namespace

TPCIForm::TPCIForm(QWidget* owner, const QString& caption)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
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

void TPCIForm::CreateControls() {
    // Made before the list: the focus chain follows the order of creation, and the button comes
    // first in it.
    FCloseButton = new QPushButton(QStringLiteral("Close"), this);
    FCloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Centred on the window as first made; the fit below moves it without centring it again.
    FCloseButton->setGeometry(
        QRect(QPoint((width() - CloseButtonSize.width()) / 2, CloseButtonTop), CloseButtonSize));

    FPCIMemo = new QPlainTextEdit(this);
    FPCIMemo->setObjectName(QStringLiteral("PCIMemo"));
    FPCIMemo->setGeometry(PCIMemoBounds);
    QFont memoFont(QStringLiteral("Tahoma"));
    memoFont.setPointSize(10);
    memoFont.setBold(true);
    FPCIMemo->setFont(memoFont);
    FPCIMemo->setReadOnly(true);
    FPCIMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Children added to a window already on screen stay hidden until shown.
    FPCIMemo->show();
    FCloseButton->show();
    FCloseButton->setFocus();
}

void TPCIForm::ArrangeControls() {
    FitClientToChildren(this);
    SetAnchors(FPCIMemo, akLeft | akTop | akRight | akBottom);
    SetAnchors(FCloseButton, akBottom);
}

void TPCIForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        FCloseButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
