/*
 * Builds a stay-on-top window with a read-only text box and a Close button. The constructor
 * creates the controls at fixed positions, then ArrangeControls adapts the window to them. Escape
 * is routed through the button's click, so both ways of closing reach whoever listens to that
 * signal.
 */
#include "TTechForm.h"

#include "Anchors.h"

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
    // The text keeps its CR LF line ends; the memo shows each as one line break.
    FTechMemo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    FCloseButton = new QPushButton(QStringLiteral("Close"), this);
    FCloseButton->setObjectName(QStringLiteral("CloseButton"));
    FCloseButton->setGeometry(CloseButtonBounds);
    // Tab order runs from the button to the memo, the reverse of their creation, and matches the
    // initial focus on the button.
    setTabOrder(FCloseButton, FTechMemo);
    FCloseButton->setFocus();
}

void TTechForm::ArrangeControls() {
    // Fitting comes first because centring uses the resulting width: in a window 321 wide, the 73
    // wide button moves to x = 124.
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
    QWidget::keyPressEvent(event);
}
