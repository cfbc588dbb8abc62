// The popup window a spot group opens: building, placing and closing it.
#include "TBoardHighlight.h"
#include "TBoardHighlight_p.h"

#include "Anchors.h"
#include "CaptionFit.h"
#include "TBoardImage.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace SetupEnums;

void TBoardHighlight::ShowPopup() {
    if (d->FPopup) {
        if (d->FPopup->isHidden())
            d->FPinned = false;
        d->FPopup->ShowInFront();
        return;
    }
    // The group's popup may belong to another member, which opens it when the forwarded entry
    // reaches it. Every window of the application counts, so that a window a template opened
    // under the same caption and Tag stands for the group's popup too.
    const int tag = static_cast<int>(d->FHighlightType);
    auto standsForPopup = [this, tag](const QWidget* window) {
        // Menus and tool tips are windows to Qt but no forms: with their empty captions and no
        // Tag they would block every untitled htOptions spot.
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            return false;
        return window->windowTitle() == d->FPopupCaption && window->property("Tag").toInt() == tag;
    };
    // Once built, the group's popup is a member's: found there, the hover need not go through
    // every widget of the program, which is what Qt's list of windows walks to make itself. A
    // hidden form counts as well, and only that walk finds one that was never shown.
    for (const TBoardHighlight* member : Group()) {
        if (member->d->FPopup && standsForPopup(member->d->FPopup))
            return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (standsForPopup(window))
            return;
    }
    BuildPopup();
}

void TBoardHighlight::BuildPopup() {
    d->FPopup = new TPopupForm(this);
    connect(d->FPopup, &TPopupForm::shown, this, &TBoardHighlight::popupShown);
    // The option panel was laid out in the main window's font and keeps it in its popup.
    d->FPopup->setFont(window()->font());
    d->FPinned = false;
    TRadioPanel* panel = d->FRadioPanel;
    int memoHeight = 58;
    int panelLeft = 0;
    int panelTop = 0;
    QSize client;
    if (panel) {
        memoHeight = panel->MemoHeight();
        panelLeft = panel->x();
        panelTop = panel->y();
        panel->move(0, 0);
        panel->setParent(d->FPopup);
        panel->setVisible(true);
        KeepCaptionsUnclipped(panel);
        client = QSize(panel->width(), panel->height() + memoHeight + 51);
        // The panel takes its final anchors on the client area it was sized for, so a panel
        // anchored right or bottom grows with the widening to the smallest size that follows.
        d->FPopup->resize(client);
        SetAnchors(panel, panel->FinalAnchors());
        panel->setInPopup(true);
    }
    d->FPopup->setWindowTitle(d->FPopupCaption);
    d->FPopup->setTag(static_cast<int>(d->FHighlightType));
    d->FPopup->setMemoHeight(memoHeight);
    d->FPopup->Arrange(client, PopupPlace(panelLeft, panelTop));
    BuildPopupChildren();
    // Showing it gives its first control the focus.
    d->FPopup->ShowInFront();
}

QPoint TBoardHighlight::PopupPlace(int panelLeft, int panelTop) const {
    QWidget* board = parentWidget();
    if (!board)
        return QPoint(0, 0);
    // The board's place in the main window's client area, taken relative to the main window's
    // outer corner (the popup adds that corner): maximised at a monitor's origin that corner is
    // the screen's, and a restored or moved window keeps its popups beside their spots.
    if (d->FRadioPanel && ParentIsBoard()) {
        const auto* image = static_cast<const TBoardImage*>(board);
        return QPoint(board->x() - (image->DesignLeft() - panelLeft),
                      board->y() - (image->DesignTop() - panelTop));
    }
    if (d->FRadioPanel)
        return board->pos();
    return QPoint(board->x(), board->y() + board->height() + 38);
}

void TBoardHighlight::BuildPopupChildren() {
    d->FPopup->BuildControls();
    auto handle = [this](QPushButton* button, void (TBoardHighlight::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
    };
    handle(d->FPopup->PreviousButton(), &TBoardHighlight::PreviousButtonClick);
    handle(d->FPopup->NextButton(), &TBoardHighlight::NextButtonClick);
    handle(d->FPopup->DoneButton(), &TBoardHighlight::DoneButtonClick);
    if (d->FRadioPanel) {
        d->FPopup->Memo()->setPlainText(d->FRadioPanel->Lines().join(QLatin1Char('\n')));
        d->FRadioPanel->setStatusMemo(d->FPopup->Memo());
    }
}

void TBoardHighlight::PopupFormClose(TPopupForm* sender) {
    SetMenuChecked(false);
    if (sender)
        sender->setCloseOnLeave(false);
    ClearHovered();
    if (ParentIsBoard()) {
        for (TBoardHighlight* member : Group())
            member->ClearHovered();
    }
    emit popupClosed();
}

void TBoardHighlight::DoneButtonClick(QObject*) {
    if (d->FPopup)
        d->FPopup->close();
}
