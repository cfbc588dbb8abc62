#include "TPopupForm.h"

#include "Anchors.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TFramedPlacement.h"
#include "THideOnClose.h"
#include "TMainPlace.h"
#include "TRadioPanel.h"
#include "TWindowFollower.h"
#include "WindowFrame.h"
#include "X11Window.h"

#include <QApplication>
#include <QBasicTimer>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimerEvent>
#include <QWindow>

using namespace SetupEnums;

namespace {
// The smallest outer size of a popup, and the outer size of one without an option panel.
constexpr int MinOuterWidth = 194;
constexpr int MinOuterHeight = 122;
const QSize DefaultOuterSize(194, 141);
// A small caption with a close box only: a popup is moved, sized and closed, never minimised or
// maximised. A minimised tool window has no taskbar entry to come back from.
constexpr Qt::WindowFlags PopupFlags = Qt::Tool | Qt::WindowStaysOnTopHint |
                                       Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint;

// A tool window's icon is only ever drawn small, in its title bar and the window list, at twice
// the size on a high-density screen at most. Without an icon of its own the native window would be
// handed every size of its main window's icon, and the window manager reads all it is handed each
// time the popup is mapped.
constexpr int LargestPopupIconSize = 32;

QIcon SmallSizesOf(const QIcon& icon) {
    QIcon small;
    for (const QSize& size : icon.availableSizes()) {
        if (size.width() <= LargestPopupIconSize && size.height() <= LargestPopupIconSize)
            small.addPixmap(icon.pixmap(size));
    }
    // An icon drawn only large, or only as a scalable drawing, still gives one small picture.
    if (small.isNull() && !icon.isNull())
        small.addPixmap(icon.pixmap(LargestPopupIconSize));
    return small;
}
} // namespace

class TPopupFormPrivate {
public:
    TPopupFormPrivate(TBoardHighlight* owner, TFramedPlacement* placement)
        : FHighlight(owner), FPlacement(placement) {}

    QPointer<TBoardHighlight> FHighlight;
    int FTag = 0;
    int FMemoHeight = 58;
    bool FCloseOnLeave = false;
    TFramedPlacement* FPlacement;
    // The request of Arrange(), kept until the window manager has told the frame.
    QSize FRequestedClient;
    QPoint FRequestedPlace;
    QBasicTimer FCursorOnFrame;
    // Whether the pointer has been in the client area since the popup was shown: until then the
    // window has been told nothing of the pointer, which may have reached only the frame.
    bool FContentsEntered = false;
    // The icon the small one was taken from: the main window may take its icon after the popup
    // was built.
    qint64 FIconSourceKey = 0;
    // Where the focus goes back to when the popup closes; none leaves it to the spot.
    QPointer<QWidget> FReturnFocus;
    // The popup's own controls, children of it from BuildControls() on.
    QPlainTextEdit* FMemo = nullptr;
    QPushButton* FPreviousButton = nullptr;
    QPushButton* FNextButton = nullptr;
    QPushButton* FDoneButton = nullptr;
    QStatusBar* FStatus = nullptr;
};

TPopupForm::TPopupForm(TBoardHighlight* owner)
    : QWidget(owner, PopupFlags),
      d(std::make_unique<TPopupFormPrivate>(owner,
                                            new TFramedPlacement(this, TFramedPlacement::Always))) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Shown or hidden, it stays beside its spot as the main window moves or changes size.
    (new THideOnClose(this))->Follower()->SetFollowed(owner);
    connect(d->FPlacement, &TFramedPlacement::PlaceAgain, this, &TPopupForm::FrameChanged);
    SetSmallIcon();
}

TPopupForm::~TPopupForm() = default;

int TPopupForm::Tag() const {
    return d->FTag;
}

void TPopupForm::setTag(int value) {
    if (d->FTag == value)
        return;
    d->FTag = value;
    emit TagChanged(value);
}

TBoardHighlight* TPopupForm::Highlight() const {
    return d->FHighlight;
}

bool TPopupForm::CloseOnLeave() const {
    return d->FCloseOnLeave;
}

void TPopupForm::setCloseOnLeave(bool value) {
    d->FCloseOnLeave = value;
    // Held from the frame, the popup may be left again without a word from the window system.
    if (value && isVisible() && !d->FContentsEntered)
        WatchCursorOnFrame();
}

int TPopupForm::MemoHeight() const {
    return d->FMemoHeight;
}

void TPopupForm::setMemoHeight(int value) {
    d->FMemoHeight = value;
}

QPlainTextEdit* TPopupForm::Memo() const {
    return d->FMemo;
}

QPushButton* TPopupForm::PreviousButton() const {
    return d->FPreviousButton;
}

QPushButton* TPopupForm::NextButton() const {
    return d->FNextButton;
}

QPushButton* TPopupForm::DoneButton() const {
    return d->FDoneButton;
}

QStatusBar* TPopupForm::PopupStatus() const {
    return d->FStatus;
}

void TPopupForm::BuildControls() {
    d->FStatus = new QStatusBar(this);
    d->FStatus->setObjectName(QStringLiteral("PopupStatus"));
    d->FStatus->setSizeGripEnabled(false);
    d->FPreviousButton = NewButton(tr("Previous"), QStringLiteral("PreviousButton"));
    d->FNextButton = NewButton(tr("Next"), QStringLiteral("NextButton"));
    d->FDoneButton = NewButton(tr("Done"), QStringLiteral("DoneButton"));

    d->FMemo = new QPlainTextEdit(this);
    d->FMemo->setObjectName(QStringLiteral("StatusMemo"));
    d->FMemo->setReadOnly(true);
    d->FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab walks the option's controls, the memo and the buttons, as they stand from the top; in
    // the memo the keys move a caret, so the whole text can be read without a mouse.
    d->FMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QWidget::setTabOrder(d->FMemo, d->FPreviousButton);
    QWidget::setTabOrder(d->FPreviousButton, d->FNextButton);
    QWidget::setTabOrder(d->FNextButton, d->FDoneButton);

    // Laid out for the settled client size; the anchors then keep each control's distances.
    LayOutChildren();
    SetAnchors(d->FStatus, akLeft | akRight | akBottom);
    SetAnchors(d->FPreviousButton, akLeft | akBottom);
    SetAnchors(d->FNextButton, TAnchors(akBottom));
    SetAnchors(d->FDoneButton, akRight | akBottom);
    SetAnchors(d->FMemo, akLeft | akTop | akRight | akBottom);
}

QPushButton* TPopupForm::NewButton(const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void TPopupForm::SetSmallIcon() {
    // The spot's window's icon, or the application's when that window has none of its own.
    const QIcon source = d->FHighlight ? d->FHighlight->windowIcon() : QApplication::windowIcon();
    if (source.isNull() || source.cacheKey() == d->FIconSourceKey)
        return;
    d->FIconSourceKey = source.cacheKey();
    setWindowIcon(SmallSizesOf(source));
}

QMargins TPopupForm::FrameMargins() const {
    return d->FPlacement->Frame(TApplication::MainFormNow());
}

QRect TPopupForm::OuterBounds() const {
    return OuterRect(this, FrameMargins());
}

QRect TPopupForm::ArrangedFrame(const QSize& client, const QPoint& place, const QMargins& frame,
                                const TMainPlace& main) {
    QSize outer = client.isValid() ? client.grownBy(frame) : DefaultOuterSize;
    outer = outer.expandedTo(QSize(MinOuterWidth, MinOuterHeight));
    return QRect(main.KeptOnWorkArea(QRect(main.Origin + place, outer)), outer);
}

void TPopupForm::Arrange(const QSize& client, const QPoint& place) {
    d->FRequestedClient = client;
    d->FRequestedPlace = place;
    ApplyArrangement(FrameMargins());
    d->FPlacement->Placed();
}

void TPopupForm::ApplyArrangement(const QMargins& frame) {
    const TMainPlace main = TMainPlace::Of(TApplication::MainFormNow());
    const QRect outer = ArrangedFrame(d->FRequestedClient, d->FRequestedPlace, frame, main);
    const QSize client = outer.size().shrunkBy(frame);
    // The minimum goes first: a window larger than its new minimum could not shrink to it.
    setMinimumSize(0, 0);
    resize(client);
    setMinimumSize(client);
    PlaceOuterCorner(this, outer.topLeft(), frame);
}

void TPopupForm::FrameChanged(const QMargins& frame) {
    ApplyArrangement(frame);
    LayOutChildren();
}

void TPopupForm::LayOutChildren() {
    const int CW = width();
    const int CH = height();
    const int buttonTop = CH - 44;
    auto place = [](QWidget* control, const QRect& bounds) {
        if (control)
            control->setGeometry(bounds);
    };
    place(d->FStatus, QRect(0, CH - 19, CW, 19));
    place(d->FPreviousButton, QRect(6, buttonTop, 58, 25));
    place(d->FNextButton, QRect((CW - 58) / 2, buttonTop, 58, 25));
    place(d->FDoneButton, QRect(CW - 64, buttonTop, 58, 25));
    place(d->FMemo, QRect(6, buttonTop - 6 - d->FMemoHeight, CW - 12, d->FMemoHeight));
}

bool TPopupForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        const bool active = event->type() == QEvent::WindowActivate;
        if (d->FHighlight)
            d->FHighlight->SetActiveState(active, true);
        // The option panel's activation handlers become the popup's own.
        if (TRadioPanel* panel = d->FHighlight ? d->FHighlight->RadioPanel() : nullptr) {
            if (panel->parentWidget() == this) {
                if (active)
                    emit panel->activated(this);
                else
                    emit panel->deactivated(this);
            }
        }
        break;
    }
    case QEvent::Leave:
        CMMouseLeave();
        break;
    case QEvent::Enter:
        d->FContentsEntered = true;
        d->FCursorOnFrame.stop();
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
    if (!d->FCloseOnLeave || !isVisible())
        return;
    const QPoint cursor = QCursor::pos();
    // A button held down is the user taking the window by its frame to move or size it: the
    // window follows the pointer only after the move, so the rectangle lags behind it.
    if (PointerButtonHeld()) {
        WatchCursorOnFrame();
        return;
    }
    if (!OuterBounds().contains(cursor)) {
        close();
        return;
    }
    // The pointer went onto the frame, where the user may take the window by its title bar.
    // Nothing more is told when it goes on from there, so the cursor is watched meanwhile.
    if (!geometry().contains(cursor))
        WatchCursorOnFrame();
}

void TPopupForm::WatchCursorOnFrame() {
    if (!d->FCursorOnFrame.isActive())
        d->FCursorOnFrame.start(CursorOnFrameInterval, this);
}

void TPopupForm::timerEvent(QTimerEvent* event) {
    if (event->timerId() != d->FCursorOnFrame.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // Watched until the client area tells that the pointer entered it: a window shown under a
    // pointer it was last left by may be told nothing on the way in, and then nothing on the way
    // out either.
    if (!d->FCloseOnLeave || !isVisible()) {
        d->FCursorOnFrame.stop();
        return;
    }
    if (PointerButtonHeld())
        return;
    const QPoint cursor = QCursor::pos();
    if (OuterBounds().contains(cursor))
        return;
    // Never in the popup, the pointer may go back to its spot and leave from there.
    if (!d->FContentsEntered && SpotBounds().contains(cursor))
        return;
    d->FCursorOnFrame.stop();
    close();
}

QRect TPopupForm::SpotBounds() const {
    if (!d->FHighlight || !d->FHighlight->isVisible())
        return QRect();
    return QRect(d->FHighlight->mapToGlobal(QPoint(0, 0)), d->FHighlight->size());
}

void TPopupForm::closeEvent(QCloseEvent* event) {
    if (d->FHighlight)
        d->FHighlight->PopupFormClose(this);
    event->accept();
    RestoreFocus();
}

void TPopupForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window exists now and is not yet mapped: the window manager reads the title as set.
    ShowCaptionAsIs(this);
    if (event->spontaneous())
        return;
    d->FContentsEntered = false;
    RememberReturnFocus();
    // Opened with a key, focus marks show from the start, so the focused control is seen without
    // a Tab first; opened by a hand on the mouse, they wait for the keyboard, as elsewhere.
    setAttribute(Qt::WA_KeyboardFocusChange, TApplication::KeyboardInUseNow());
    if (QWidget* first = FirstControl())
        first->setFocus(Qt::OtherFocusReason);
    emit shown();
}

void TPopupForm::hideEvent(QHideEvent* event) {
    d->FCursorOnFrame.stop();
    QWidget::hideEvent(event);
    // Only now is the popup no longer pinned as a screen reader sees it.
    if (d->FHighlight && !event->spontaneous())
        d->FHighlight->NotifyPinnedChanged();
}

QWidget* TPopupForm::FirstControl() const {
    TRadioPanel* panel = d->FHighlight ? d->FHighlight->RadioPanel() : nullptr;
    if (!panel || panel->parentWidget() != this)
        return d->FDoneButton;
    // The option's first control, or the memo with its note when the panel holds none.
    for (QWidget* next = panel->nextInFocusChain(); next != panel && panel->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isEnabled() &&
            next->isVisibleTo(panel))
            return next;
    }
    return d->FMemo;
}

void TPopupForm::BringBack() {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void TPopupForm::ShowInFront() {
    // Qt still counts a popup minimised after the window manager minimised it and it closed.
    // Shown like that it would be mapped minimised again, and a window manager that minimises a
    // window's whole family would take the main window along for a moment. It is made normal
    // first, which maps it on X11.
    if (isHidden() && isMinimized()) {
        TellStackingBeforeMapping(this);
        BringBack();
    }
    SetSmallIcon();
    show();
    BringBack();
    raise();
    activateWindow();
}

void TPopupForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A window manager may still minimise a tool window from its own menu or keys, and nothing
    // would bring it back: it has no taskbar entry. Off the screen it counts as closed, so its
    // menu item's check mark and its spots' rings say so, and the spot opens it again.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible())
        QMetaObject::invokeMethod(this, &TPopupForm::CloseMinimised, Qt::QueuedConnection);
}

void TPopupForm::CloseMinimised() {
    if (!isMinimized() || !isVisible())
        return;
    // It stays minimised while hidden: un-minimising maps the window on X11, shown or not, so it
    // is un-minimised when it is shown again.
    close();
}

void TPopupForm::TakeFocus() {
    BringBack();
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
        d->FReturnFocus = other->d->FReturnFocus;
        return;
    }
    d->FReturnFocus = focus->isVisible() ? focus : nullptr;
}

void TPopupForm::RestoreFocus() {
    // A keyboard user goes on where they were: the control they left when the popup opened, or
    // the spot when that control is gone (a hidden Help window, for one).
    QWidget* target = d->FReturnFocus;
    if (!target || !target->isVisible() || !target->isEnabled() || target->window() == this)
        target = d->FHighlight && d->FHighlight->isVisible() ? d->FHighlight.data() : nullptr;
    if (!target) {
        if (QWidget* mainForm = TApplication::MainFormNow())
            if (mainForm->isVisible())
                mainForm->activateWindow();
        return;
    }
    QWidget* window = target->window();
    if (TApplication::KeyboardInUseNow() && !window->testAttribute(Qt::WA_KeyboardFocusChange)) {
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        // The mark shows from now on, also on a control that kept the focus all along; any
        // other control repaints as the focus reaches it.
        target->update();
    }
    target->setFocus(Qt::OtherFocusReason);
    target->activateWindow();
}

void TPopupForm::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Esc acts as Done.
    if (event->key() == Qt::Key_Escape && plain) {
        if (d->FDoneButton) {
            d->FDoneButton->click();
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
