#include "TPopupForm.h"

#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TRadioPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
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
    RestoreFocus();
}

void TPopupForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    RememberReturnFocus();
    // Focus marks show from the start, so the focused control is seen without a Tab first.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* first = FirstControl())
        first->setFocus(Qt::OtherFocusReason);
}

void TPopupForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only now is the popup no longer pinned as a screen reader sees it.
    if (FHighlight && !event->spontaneous())
        FHighlight->NotifyPinnedChanged();
}

QWidget* TPopupForm::FirstControl() const {
    TRadioPanel* panel = FHighlight ? FHighlight->RadioPanel() : nullptr;
    if (!panel || panel->parentWidget() != this)
        return findChild<QWidget*>(QStringLiteral("DoneButton"));
    // The option's first control, or the memo with its note when the panel holds none.
    for (QWidget* next = panel->nextInFocusChain(); next != panel && panel->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isEnabled() &&
            next->isVisibleTo(panel))
            return next;
    }
    return findChild<QWidget*>(QStringLiteral("StatusMemo"));
}

void TPopupForm::TakeFocus() {
    RememberReturnFocus();
    QWidget* focus = focusWidget();
    if (!focus || focus == this)
        focus = FirstControl();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

void TPopupForm::RememberReturnFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() == this)
        return;
    // Stepping from one popup to the next, the user still came from where the first one opened.
    if (auto* other = qobject_cast<TPopupForm*>(focus->window()); other && !other->isVisible()) {
        FReturnFocus = other->FReturnFocus;
        return;
    }
    FReturnFocus = focus->isVisible() ? focus : nullptr;
}

void TPopupForm::RestoreFocus() {
    // A keyboard user goes on where they were: the control they left when the popup opened, or
    // the spot when that control is gone (a hidden Help window, for one).
    QWidget* target = FReturnFocus;
    if (!target || !target->isVisible() || !target->isEnabled() || target->window() == this)
        target = FHighlight && FHighlight->isVisible() ? FHighlight.data() : nullptr;
    if (!target) {
        if (QWidget* mainForm =
                TApplication::Instance() ? TApplication::Instance()->MainForm() : nullptr)
            if (mainForm->isVisible())
                mainForm->activateWindow();
        return;
    }
    target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    target->setFocus(Qt::OtherFocusReason);
    target->update();
    target->activateWindow();
}

void TPopupForm::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Esc acts as Done.
    if (event->key() == Qt::Key_Escape && plain) {
        if (auto* done = findChild<QAbstractButton*>(QStringLiteral("DoneButton"))) {
            done->click();
            return;
        }
    }
    // Enter presses the focused button, as in any dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
