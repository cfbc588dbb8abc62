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
        FPopup->show();
        FPopup->raise();
        FPopup->activateWindow();
        return;
    }
    // The group's popup may belong to another member, which opens it when the forwarded entry
    // reaches it. Every window of the application counts, as the original compared them all.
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
    if (panel) {
        memoHeight = panel->MemoHeight();
        panelLeft = panel->x();
        panelTop = panel->y();
        panel->move(0, 0);
        panel->setParent(FPopup);
        panel->setVisible(true);
        KeepCaptionsUnclipped(panel);
        FPopup->SetClientSize(panel->width(), panel->height() + memoHeight + 51);
        SetAnchors(panel, panel->FinalAnchors());
        panel->SetInPopup(true);
    } else {
        FPopup->SetOuterSize(194, 141);
    }
    FPopup->setWindowTitle(FPopupCaption);
    const QSize outer = FPopup->OuterSize();
    FPopup->SetOuterSize(std::max(194, outer.width()), std::max(122, outer.height()));
    FPopup->setMinimumSize(FPopup->size());
    FPopup->SetTag(static_cast<int>(FHighlightType));
    FPopup->move(PopupPlace(panelLeft, panelTop));
    BuildPopupChildren(memoHeight);
    KeepPopupOnScreen();
    // Showing it gives its first control the focus.
    FPopup->show();
    FPopup->raise();
    FPopup->activateWindow();
}

QPoint TBoardHighlight::PopupPlace(int panelLeft, int panelTop) const {
    QWidget* board = parentWidget();
    if (!board)
        return QPoint(0, 0);
    // Client coordinates of the board are taken as screen coordinates, without conversion.
    if (FRadioPanel && ParentIsBoard()) {
        const auto* image = static_cast<const TBoardImage*>(board);
        return QPoint(board->x() - (image->DesignLeft() - panelLeft),
                      board->y() - (image->DesignTop() - panelTop));
    }
    if (FRadioPanel)
        return board->pos();
    return QPoint(board->x(), board->y() + board->height() + 38);
}

void TBoardHighlight::BuildPopupChildren(int memoHeight) {
    const int clientWidth = FPopup->width();
    const int clientHeight = FPopup->height();

    auto* status = new QStatusBar(FPopup);
    FPopup->PopupStatus = status;
    status->setObjectName(QStringLiteral("PopupStatus"));
    status->setSizeGripEnabled(false);
    status->setGeometry(0, clientHeight - 19, clientWidth, 19);
    SetAnchors(status, akLeft | akRight | akBottom);

    struct TButtonLayout {
        const char* Caption;
        const char* Name;
        void (TBoardHighlight::*Handler)(QObject*);
        int Left;
        TAnchors Anchors;
    };
    const TButtonLayout buttons[] = {
        {"Previous", "PreviousButton", &TBoardHighlight::PreviousButtonClick, 6, akLeft | akBottom},
        {"Next", "NextButton", &TBoardHighlight::NextButtonClick, (clientWidth - 58) / 2,
         TAnchors(akBottom)},
        {"Done", "DoneButton", &TBoardHighlight::DoneButtonClick, clientWidth - 64,
         akRight | akBottom},
    };
    const int buttonTop = clientHeight - 44;
    for (const TButtonLayout& layout : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(layout.Caption), FPopup);
        button->setObjectName(QString::fromLatin1(layout.Name));
        button->setAutoDefault(false);
        const auto handler = layout.Handler;
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
        button->setGeometry(layout.Left, buttonTop, 58, 25);
        SetAnchors(button, layout.Anchors);
    }

    auto* memo = new QPlainTextEdit(FPopup);
    memo->setObjectName(QStringLiteral("StatusMemo"));
    memo->setGeometry(6, buttonTop - 6 - memoHeight, clientWidth - 12, memoHeight);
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
    SetAnchors(memo, akLeft | akTop | akRight | akBottom);
    if (FRadioPanel) {
        memo->setPlainText(FRadioPanel->Lines().join(QLatin1Char('\n')));
        FRadioPanel->FStatusMemo = memo;
    }
}

void TBoardHighlight::KeepPopupOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize span = screen->geometry().size();
    const QSize outer = FPopup->OuterSize();
    int left = FPopup->x();
    int top = FPopup->y();
    if (left < 0)
        left = 0;
    else if (left + outer.width() > span.width())
        left = span.width() - outer.width();
    if (top < 0)
        top = 0;
    else if (top + outer.height() > span.height())
        top = span.height() - outer.height();
    FPopup->move(left, top);
}

void TBoardHighlight::PopupFormClose(TPopupForm* sender) {
    SetMenuChecked(false);
    if (sender)
        sender->FCloseOnLeave = false;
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
