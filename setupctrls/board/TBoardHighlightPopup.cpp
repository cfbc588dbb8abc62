// The popup window a spot group opens: building, placing and closing it.
#include "TBoardHighlight.h"

#include "Anchors.h"
#include "CaptionFit.h"
#include "TBoardImage.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

void TBoardHighlight::ShowPopup() {
    if (FPopup) {
        if (FPopup->isHidden())
            FPinned = false;
        FPopup->ShowInFront();
        return;
    }
    // The group's popup may belong to another member, which opens it when the forwarded entry
    // reaches it. Every window of the application counts, so that a window a template opened
    // under the same caption and Tag stands for the group's popup too.
    const int tag = static_cast<int>(FHighlightType);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Menus and tool tips are windows to Qt but no forms: with their empty captions and no
        // Tag they would block every untitled htOptions spot.
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        const QVariant windowTag = window->property("Tag");
        if (window->windowTitle() == FPopupCaption && windowTag.toInt() == tag)
            return;
    }
    BuildPopup();
}

void TBoardHighlight::BuildPopup() {
    FPopup = new TPopupForm(this);
    // The option panel was laid out in the main window's font and keeps it in its popup.
    FPopup->setFont(window()->font());
    FPinned = false;
    TRadioPanel* panel = FRadioPanel;
    int memoHeight = 58;
    int panelLeft = 0;
    int panelTop = 0;
    QSize client;
    if (panel) {
        memoHeight = panel->MemoHeight();
        panelLeft = panel->x();
        panelTop = panel->y();
        panel->move(0, 0);
        panel->setParent(FPopup);
        panel->setVisible(true);
        KeepCaptionsUnclipped(panel);
        client = QSize(panel->width(), panel->height() + memoHeight + 51);
        // The panel takes its final anchors on the client area it was sized for, so a panel
        // anchored right or bottom grows with the widening to the smallest size that follows.
        FPopup->resize(client);
        SetAnchors(panel, panel->FinalAnchors());
        panel->SetInPopup(true);
    }
    FPopup->setWindowTitle(FPopupCaption);
    FPopup->SetTag(static_cast<int>(FHighlightType));
    FPopup->SetMemoHeight(memoHeight);
    FPopup->Arrange(client, PopupPlace(panelLeft, panelTop));
    BuildPopupChildren();
    // Showing it gives its first control the focus.
    FPopup->ShowInFront();
}

QPoint TBoardHighlight::PopupPlace(int panelLeft, int panelTop) const {
    QWidget* board = parentWidget();
    if (!board)
        return QPoint(0, 0);
    // The board's place in the main window's client area, taken relative to the main window's
    // outer corner (the popup adds that corner): maximised at a monitor's origin that corner is
    // the screen's, and a restored or moved window keeps its popups beside their spots.
    if (FRadioPanel && ParentIsBoard()) {
        const auto* image = static_cast<const TBoardImage*>(board);
        return QPoint(board->x() - (image->DesignLeft() - panelLeft),
                      board->y() - (image->DesignTop() - panelTop));
    }
    if (FRadioPanel)
        return board->pos();
    return QPoint(board->x(), board->y() + board->height() + 38);
}

void TBoardHighlight::BuildPopupChildren() {
    auto* status = new QStatusBar(FPopup);
    FPopup->PopupStatus = status;
    status->setObjectName(QStringLiteral("PopupStatus"));
    status->setSizeGripEnabled(false);
    QList<QPair<QWidget*, TAnchors>> anchored{{status, akLeft | akRight | akBottom}};

    struct TButtonLayout {
        const char* Caption;
        const char* Name;
        void (TBoardHighlight::*Handler)(QObject*);
        TAnchors Anchors;
    };
    const TButtonLayout buttons[] = {
        {"Previous", "PreviousButton", &TBoardHighlight::PreviousButtonClick, akLeft | akBottom},
        {"Next", "NextButton", &TBoardHighlight::NextButtonClick, TAnchors(akBottom)},
        {"Done", "DoneButton", &TBoardHighlight::DoneButtonClick, akRight | akBottom},
    };
    for (const TButtonLayout& layout : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(layout.Caption), FPopup);
        button->setObjectName(QString::fromLatin1(layout.Name));
        button->setAutoDefault(false);
        const auto handler = layout.Handler;
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
        anchored.append({button, layout.Anchors});
    }

    auto* memo = new QPlainTextEdit(FPopup);
    memo->setObjectName(QStringLiteral("StatusMemo"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab walks the option's controls, the memo and the buttons, as they stand from the top; in
    // the memo the keys move a caret, so the whole text can be read without a mouse.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QWidget* previous = FPopup->findChild<QWidget*>(QStringLiteral("PreviousButton"));
    QWidget* next = FPopup->findChild<QWidget*>(QStringLiteral("NextButton"));
    QWidget* done = FPopup->findChild<QWidget*>(QStringLiteral("DoneButton"));
    QWidget::setTabOrder(memo, previous);
    QWidget::setTabOrder(previous, next);
    QWidget::setTabOrder(next, done);
    memo->setPlainText(QString());
    anchored.append({memo, akLeft | akTop | akRight | akBottom});
    if (FRadioPanel) {
        memo->setPlainText(FRadioPanel->Lines().join(QLatin1Char('\n')));
        FRadioPanel->SetStatusMemo(memo);
    }
    // Laid out for the settled client size; the anchors then keep each control's distances.
    FPopup->LayOutChildren();
    for (const auto& [control, anchors] : anchored)
        SetAnchors(control, anchors);
}

void TBoardHighlight::PopupFormClose(TPopupForm* sender) {
    SetMenuChecked(false);
    if (sender)
        sender->SetCloseOnLeave(false);
    ClearHovered();
    if (ParentIsBoard()) {
        for (TBoardHighlight* member : Group())
            member->ClearHovered();
    }
}

void TBoardHighlight::DoneButtonClick(QObject*) {
    if (FPopup)
        FPopup->close();
}
