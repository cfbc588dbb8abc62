#include "TTechForm.h"

#include "Anchors.h"
#include "TBesideMainForm.h"
#include "THideOnClose.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QRect TechMemoBounds(8, 8, 305, 89);
const QRect CloseButtonBounds(165, 105, 73, 25);
} // namespace

TTechForm::TTechForm(QWidget* owner, const QString& text)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TechForm"));
    new THideOnClose(this);
    new TBesideMainForm(this);
    setWindowTitle(QStringLiteral("Technical Support"));
    resize(320, 240);
    CreateControls(text);
    ArrangeControls();
}

void TTechForm::CreateControls(const QString& text) {
    FTechMemo = new QPlainTextEdit(this);
    FTechMemo->setObjectName(QStringLiteral("TechMemo"));
    FTechMemo->setGeometry(TechMemoBounds);
    FTechMemo->setReadOnly(true);
    FTechMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FTechMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The caret lets a screen reader read the text line by line; the window's caption names it.
    FTechMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FTechMemo->setAccessibleName(windowTitle());
    // The text keeps its CR LF line ends; the memo shows each as one line break.
    FTechMemo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    FCloseButton = new QPushButton(QStringLiteral("Close"), this);
    FCloseButton->setObjectName(QStringLiteral("CloseButton"));
    FCloseButton->setGeometry(CloseButtonBounds);
    setTabOrder(FCloseButton, FTechMemo);
    FCloseButton->setFocus();
}

void TTechForm::ArrangeControls() {
    FitClientToChildren(this);
    SetAnchors(FTechMemo, akLeft | akTop | akRight | akBottom);
    FCloseButton->move((width() - FCloseButton->width()) / 2, FCloseButton->y());
    SetAnchors(FCloseButton, akBottom);
}

void TTechForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        FCloseButton->click();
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
