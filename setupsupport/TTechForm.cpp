#include "TTechForm.h"

#include "Anchors.h"
#include "TBesideMainForm.h"
#include "THideOnClose.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace SetupEnums;

namespace {
const QRect TechMemoBounds(8, 8, 305, 89);
const QRect CloseButtonBounds(165, 105, 73, 25);
} // namespace

// The Technical Support window's controls.
class TTechFormPrivate {
public:
    QPlainTextEdit* FTechMemo = nullptr;
    QPushButton* FCloseButton = nullptr;
};

TTechForm::TTechForm(QWidget* owner, const QString& text)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint),
      d(std::make_unique<TTechFormPrivate>()) {
    setObjectName(QStringLiteral("TechForm"));
    new THideOnClose(this);
    new TBesideMainForm(this);
    setWindowTitle(tr("Technical Support"));
    resize(320, 240);
    CreateControls(text);
    ArrangeControls();
}

TTechForm::~TTechForm() = default;

QPlainTextEdit* TTechForm::TechMemo() const {
    return d->FTechMemo;
}

QPushButton* TTechForm::CloseButton() const {
    return d->FCloseButton;
}

void TTechForm::CreateControls(const QString& text) {
    d->FTechMemo = new QPlainTextEdit(this);
    d->FTechMemo->setObjectName(QStringLiteral("TechMemo"));
    d->FTechMemo->setGeometry(TechMemoBounds);
    d->FTechMemo->setReadOnly(true);
    d->FTechMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d->FTechMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The caret lets a screen reader read the text line by line; the window's caption names it.
    d->FTechMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    d->FTechMemo->setAccessibleName(windowTitle());
    // The text keeps its CR LF line ends; the memo shows each as one line break.
    d->FTechMemo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    d->FCloseButton = new QPushButton(tr("Close"), this);
    d->FCloseButton->setObjectName(QStringLiteral("CloseButton"));
    d->FCloseButton->setGeometry(CloseButtonBounds);
    setTabOrder(d->FCloseButton, d->FTechMemo);
    d->FCloseButton->setFocus();
}

void TTechForm::ArrangeControls() {
    FitClientToChildren(this);
    SetAnchors(d->FTechMemo, akLeft | akTop | akRight | akBottom);
    d->FCloseButton->move((width() - d->FCloseButton->width()) / 2, d->FCloseButton->y());
    SetAnchors(d->FCloseButton, akBottom);
}

void TTechForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        d->FCloseButton->click();
        return;
    }
    // Enter presses the focused button, as in any dialog; in the memo it does nothing.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
