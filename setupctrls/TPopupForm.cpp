#include "TPopupForm.h"

#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TRadioPanel.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QWindow>

TPopupForm::TPopupForm(TBoardHighlight* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), FHighlight(owner) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QMargins TPopupForm::FrameMargins() const {
    // Before the window is first mapped the window manager has not told its frame yet; the main
    // window's frame is the best estimate, as both are decorated by the same window manager.
    if (windowHandle() && isVisible())
        return windowHandle()->frameMargins();
    if (QWidget* mainForm =
            TApplication::Instance() ? TApplication::Instance()->MainForm() : nullptr)
        if (mainForm->windowHandle() && mainForm->isVisible())
            return mainForm->windowHandle()->frameMargins();
    return QMargins();
}

QSize TPopupForm::OuterSize() const {
    const QMargins margins = FrameMargins();
    return size().grownBy(margins);
}

void TPopupForm::SetOuterSize(int width, int height) {
    const QMargins margins = FrameMargins();
    resize(width - margins.left() - margins.right(), height - margins.top() - margins.bottom());
}

void TPopupForm::SetClientSize(int width, int height) {
    resize(width, height);
}

bool TPopupForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        const bool active = event->type() == QEvent::WindowActivate;
        if (FHighlight)
            FHighlight->SetActiveState(active, true);
        // The option panel's activation handlers become the popup's own.
        if (TRadioPanel* panel = FHighlight ? FHighlight->RadioPanel() : nullptr) {
            const TNotifyEvent& handler = active ? panel->OnActivate : panel->OnDeactivate;
            if (handler && panel->parentWidget() == this)
                handler(this);
        }
        break;
    }
    case QEvent::Leave:
        CMMouseLeave();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TPopupForm::childEvent(QChildEvent* event) {
    // Leaving any control inside the popup counts as leaving it, as the controls pass the
    // notification on to their window.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

bool TPopupForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched != this)
        CMMouseLeave();
    return QWidget::eventFilter(watched, event);
}

void TPopupForm::CMMouseLeave() {
    if (!FCloseOnLeave || !isVisible())
        return;
    const QPoint cursor = QCursor::pos() - pos();
    const QSize outer = OuterSize();
    if (QRect(QPoint(0, 0), outer).contains(cursor))
        return;
    close();
}

void TPopupForm::closeEvent(QCloseEvent* event) {
    if (FHighlight)
        FHighlight->PopupFormClose(this);
    event->accept();
    // A keyboard user goes on where they came from: the main window takes the focus back.
    if (QWidget* mainForm =
            TApplication::Instance() ? TApplication::Instance()->MainForm() : nullptr)
        if (mainForm->isVisible())
            mainForm->activateWindow();
}

void TPopupForm::keyPressEvent(QKeyEvent* event) {
    // Esc acts as Done.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (auto* done = findChild<QAbstractButton*>(QStringLiteral("DoneButton"))) {
            done->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
