// A spot's states, its group, its ring looks and the mouse.
#include "TBoardHighlight.h"
#include "TBoardHighlight_p.h"

#include "RenderRing.h"
#include "TBoardImage.h"
#include "TLeaveGrace.h"
#include "TPopupForm.h"
#include "TSpotGroups.h"
#include "TVisualOrderAccessible.h"

#include <QAccessible>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

using namespace SetupEnums;

TBoardHighlight::TBoardHighlight(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TBoardHighlightPrivate>(
                           new TLeaveGrace([this] { return GroupOpenPopupBounds(); },
                                           [this] { CMMouseLeave(WParamFromPlatform); }, this))) {
    resize(65, 65);
    // Where the pointer last was on the spot tells which way it leaves.
    setMouseTracking(true);
    // Every spot can be reached without a mouse; Space and Enter act as its click.
    setFocusPolicy(Qt::StrongFocus);
    // The stored type starts at htOptions, so this write takes effect and sets colour and levels.
    setHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight() {
    // The popup reaches back into its spot (closing, activation, the pinned state): it goes
    // while the spot is whole, not with the spot's other children after its state is gone.
    delete d->FPopup;
}

bool TBoardHighlight::CreatePopup() const {
    return d->FCreatePopup;
}

void TBoardHighlight::setCreatePopup(bool value) {
    if (d->FCreatePopup == value)
        return;
    d->FCreatePopup = value;
    emit CreatePopupChanged(value);
}

THighlightType TBoardHighlight::HighlightType() const {
    return d->FHighlightType;
}

TRadioPanel* TBoardHighlight::RadioPanel() const {
    return d->FRadioPanel;
}

QString TBoardHighlight::RadioPanelName() const {
    return d->FRadioPanel.Name();
}

QString TBoardHighlight::Title() const {
    return d->FTitle;
}

bool TBoardHighlight::Hovered() const {
    return d->FHovered;
}

bool TBoardHighlight::Active() const {
    return d->FActive;
}

bool TBoardHighlight::Pinned() const {
    return d->FPinned;
}

bool TBoardHighlight::SetUpDone() const {
    return d->FSetUpDone;
}

TPopupForm* TBoardHighlight::Popup() const {
    return d->FPopup;
}

QString TBoardHighlight::PopupCaption() const {
    return d->FPopupCaption;
}

QString TBoardHighlight::MenuItemName() const {
    return d->FMenuItemName;
}

QMenuBar* TBoardHighlight::MainMenu() const {
    return d->FMainMenu;
}

TColor TBoardHighlight::Color() const {
    return d->FColor;
}

float TBoardHighlight::IdleLevel() const {
    return d->FIdleLevel;
}

float TBoardHighlight::BrightLevel() const {
    return d->FBrightLevel;
}

float TBoardHighlight::HotLevel() const {
    return d->FHotLevel;
}

const QImage& TBoardHighlight::IdleImage() const {
    return d->FIdleImage;
}

const QImage& TBoardHighlight::BrightImage() const {
    if (d->FBrightImage.isNull() && !d->FUnder.isNull()) {
        d->FBrightImage = RingLook(d->FLookBrightLevel, true);
        ForgetUnderOnceLooksMade();
    }
    return d->FBrightImage;
}

const QImage& TBoardHighlight::HotImage() const {
    if (d->FHotImage.isNull() && !d->FUnder.isNull()) {
        d->FHotImage = RingLook(d->FLookHotLevel, false);
        ForgetUnderOnceLooksMade();
    }
    return d->FHotImage;
}

void TBoardHighlight::ForgetUnderOnceLooksMade() const {
    if (!d->FBrightImage.isNull() && !d->FHotImage.isNull())
        d->FUnder = QImage();
}

void TBoardHighlight::setHighlightType(THighlightType value) {
    if (d->FHighlightType == value)
        return;
    d->FHighlightType = value;
    THighlightStyle style;
    if (HighlightStyleOf(value, &style)) {
        d->FColor = style.Color;
        d->FIdleLevel = style.IdleLevel;
        d->FBrightLevel = style.BrightLevel;
        d->FHotLevel = style.HotLevel;
    }
    if (TSpotGroups* groups = BoardSpotGroups())
        groups->Forget();
    update();
    emit HighlightTypeChanged(value);
}

bool TBoardHighlight::ParentIsBoard() const {
    QWidget* parent = parentWidget();
    return parent && qstrcmp(parent->metaObject()->className(), "TBoardImage") == 0;
}

QList<QWidget*> TBoardHighlight::SiblingControls() const {
    QList<QWidget*> controls;
    if (QWidget* parent = parentWidget()) {
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && !widget->isWindow())
                controls.append(widget);
        }
    }
    return controls;
}

bool TBoardHighlight::IsSiblingOf(const TBoardHighlight* other) const {
    return other && other->d->FTitle == d->FTitle && other->d->FHighlightType == d->FHighlightType;
}

TSpotGroups* TBoardHighlight::BoardSpotGroups() const {
    return ParentIsBoard() ? &static_cast<TBoardImage*>(parentWidget())->SpotGroups() : nullptr;
}

QList<TBoardHighlight*> TBoardHighlight::Group() const {
    // Asked several times at every hover: the board keeps its spots by group rather than the
    // spot walking all of the board's children each time.
    if (TSpotGroups* groups = BoardSpotGroups())
        return groups->Group(this);
    return {const_cast<TBoardHighlight*>(this)};
}

// ---- Look -----------------------------------------------------------------------------------

QImage TBoardHighlight::CaptureUnderSpot(qreal ratio) const {
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    QWidget* parent = parentWidget();
    if (auto* board = qobject_cast<TBoardImage*>(parent)) {
        board->PaintPictureInto(image, geometry());
    } else if (parent) {
        // Only the parent's own surface: the spot has not painted itself yet.
        parent->render(&image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    PaintLowerSiblingsInto(image);
    return image;
}

void TBoardHighlight::PaintLowerSiblingsInto(QImage& image) const {
    // What the parent shows under the spot includes the controls below it: a spot lying over
    // another blends its ring over that spot's ring, not over the bare photograph.
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    QPainter painter(&image);
    // Only the controls before the spot in the child order lie under it: the walk ends at the
    // spot rather than listing every sibling first.
    for (QObject* child : parent->children()) {
        if (child == this)
            break;
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling->isWindow() || !sibling->isVisible() ||
            !sibling->geometry().intersects(geometry()))
            continue;
        const QPoint offset = sibling->pos() - pos();
        if (const auto* spot = qobject_cast<const TBoardHighlight*>(sibling)) {
            if (!spot->ShownImage().isNull())
                painter.drawImage(offset, spot->ShownImage());
        } else {
            sibling->render(&painter, offset, QRegion(),
                            QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
}

namespace {
// The bright rim leaves the fourth byte of its white pixels at 0. Qt takes that byte of an RGB32
// image as alpha when it copies the image onto the screen, and those pixels came out black.
void MakeOpaque(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixel[x] |= 0xFF000000u;
    }
}
} // namespace

void TBoardHighlight::RenderImages() {
    // What lies under the spot is the same for the three looks: captured once, each look blends
    // its ring into a copy of its own (writing its rows detaches it). Only the idle look shows
    // at start-up; the other two are made from the same capture, colour and levels when first
    // needed, so they come out as they would have now.
    // A copy: the captured image keeps the paint engine that drew into it for as long as it
    // lives, over a kilobyte a spot.
    d->FUnder = CaptureUnderSpot(devicePixelRatioF()).copy();
    // A spot under 2 x 2 has no ring, even where its device pixels would make room for one.
    d->FLookHasRing = width() >= 2 && height() >= 2;
    d->FLookColor = d->FColor;
    d->FLookBrightLevel = d->FBrightLevel;
    d->FLookHotLevel = d->FHotLevel;
    d->FBrightImage = QImage();
    d->FHotImage = QImage();
    d->FIdleImage = RingLook(d->FIdleLevel, false);
}

QImage TBoardHighlight::RingLook(float level, bool bright) const {
    QImage look = d->FUnder;
    if (!d->FLookHasRing)
        return look;
    // Drawn at device pixels, so the ring stays sharp on a dense screen.
    RenderRing(look, look.width() - 1, look.height() - 1, level, d->FLookColor, bright);
    MakeOpaque(look);
    return look;
}

void TBoardHighlight::SetUpOnFirstPaint() {
    RenderImages();
    SetUpMenuOnce();
}

void TBoardHighlight::SetUpMenuOnce(QSet<QString>* takenNames) {
    SetUpMenuOnce(takenNames, nullptr);
}

void TBoardHighlight::SetUpMenuOnce(QSet<QString>* takenNames,
                                    QHash<const QMenu*, QSet<QString>>* menuCaptions) {
    if (d->FMenuSetUpDone)
        return;
    // Set first, as the paint's set-up is: a set-up that raised must not run again.
    d->FMenuSetUpDone = true;
    if (ParentIsBoard()) {
        d->FMainMenu = static_cast<TBoardImage*>(parentWidget())->Menu();
        d->FTakenNames = takenNames;
        d->FMenuCaptions = menuCaptions;
        // The sets belong to the board's pass: no later set-up may read them.
        const auto forget = qScopeGuard([this] {
            d->FTakenNames = nullptr;
            d->FMenuCaptions = nullptr;
        });
        SetUpMenu();
    } else {
        d->FMainMenu = nullptr;
    }
}

const QImage& TBoardHighlight::ShownImage() const {
    if (d->FActive && d->FHovered)
        return BrightImage();
    if (d->FActive || d->FHovered)
        return HotImage();
    return d->FIdleImage;
}

void TBoardHighlight::paintEvent(QPaintEvent*) {
    if (Designing()) {
        // The engineer sees the ring over whatever now lies under the spot while moving or
        // resizing it; nothing else of the run-time set-up happens in a designer.
        RenderImages();
    } else if (!d->FSetUpDone) {
        // Set first: the set-up may raise, and must not then run at every later paint.
        d->FSetUpDone = true;
        SetUpOnFirstPaint();
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), ShownImage());
    // As the platform's style does, the mark shows once the keyboard has been used in the window.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        PaintFocusMark(painter);
}

void TBoardHighlight::PaintFocusMark(QPainter& painter) const {
    // A checker of black and white along the spot's edge stays visible on any photograph.
    const int right = width() - 1;
    const int bottom = height() - 1;
    auto dot = [&painter](int x, int y) {
        painter.fillRect(x, y, 1, 1, (x + y) % 2 == 0 ? Qt::black : Qt::white);
    };
    for (int x = 0; x <= right; ++x) {
        dot(x, 0);
        dot(x, bottom);
    }
    for (int y = 1; y < bottom; ++y) {
        dot(0, y);
        dot(right, y);
    }
}

// ---- Mouse ----------------------------------------------------------------------------------

// A form being edited in a designer opens no popup windows: the pointer there arranges controls.
void TBoardHighlight::enterEvent(QEnterEvent* event) {
    d->FPointer = event->globalPosition().toPoint();
    d->FPointerSeen = true;
    if (Designing())
        return;
    // Back on the group before the popup was reached: the pointer never left it.
    for (TBoardHighlight* member : Group())
        member->d->FLeaveGrace->Cancel();
    CMMouseEnter(WParamFromPlatform);
}

void TBoardHighlight::mouseMoveEvent(QMouseEvent* event) {
    d->FPointer = event->globalPosition().toPoint();
    d->FPointerSeen = true;
    const QPoint at = event->position().toPoint();
    emit mouseMoved({event->modifiers(), event->buttons()}, at.x(), at.y());
    QWidget::mouseMoveEvent(event);
}

void TBoardHighlight::leaveEvent(QEvent*) {
    const bool towardPopup = !Designing() && LeavingTowardPopup();
    d->FPointerSeen = false;
    if (Designing())
        return;
    if (towardPopup)
        d->FLeaveGrace->Start();
    else
        CMMouseLeave(WParamFromPlatform);
}

TPopupForm* TBoardHighlight::GroupOpenPopup() const {
    for (const TBoardHighlight* member : Group()) {
        if (member->d->FPopup && member->d->FPopup->isVisible() && !member->d->FPinned)
            return member->d->FPopup;
    }
    return nullptr;
}

QRect TBoardHighlight::GroupOpenPopupBounds() const {
    const TPopupForm* popup = GroupOpenPopup();
    return popup ? popup->OuterBounds() : QRect();
}

bool TBoardHighlight::LeavingTowardPopup() const {
    if (!d->FHovered)
        return false;
    const QRect target = GroupOpenPopupBounds();
    const QPoint cursor = QCursor::pos();
    // Already inside, the popup is held at once.
    if (target.isEmpty() || target.contains(cursor))
        return false;
    const QPoint from = d->FPointerSeen ? d->FPointer : mapToGlobal(rect().center());
    return TLeaveGrace::HeadingToward(from, cursor, target);
}

void TBoardHighlight::mousePressEvent(QMouseEvent* event) {
    d->FPressed = event->button() == Qt::LeftButton;
    const QPoint at = event->position().toPoint();
    emit mousePressed(event->button(), {event->modifiers(), event->buttons()}, at.x(), at.y());
}

void TBoardHighlight::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool click = d->FPressed && event->button() == Qt::LeftButton && rect().contains(at);
    d->FPressed = false;
    // As a click is a press and a release on the control, it comes before the release is told.
    if (click)
        Click();
    emit mouseReleased(event->button(), {event->modifiers(), event->buttons()}, at.x(), at.y());
}

void TBoardHighlight::keyPressEvent(QKeyEvent* event) {
    const bool activates = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                           event->key() == Qt::Key_Enter;
    if (!activates || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        KeyboardClick();
}

void TBoardHighlight::KeyboardClick() {
    // What a hand does with the mouse: onto the spot, click, away; the popup opens pinned.
    CMMouseEnter(WParamFromPlatform);
    Click();
    CMMouseLeave(WParamFromPlatform);
}

// Not QWidget's own handlers: they repaint at every change of focus, and the spot takes no text
// input for them to look after.
void TBoardHighlight::focusInEvent(QFocusEvent*) {
    UpdateFocusMark();
}

void TBoardHighlight::focusOutEvent(QFocusEvent*) {
    UpdateFocusMark();
}

void TBoardHighlight::UpdateFocusMark() {
    // The focus leaves the window and comes back at every popup's opening and closing; while the
    // keyboard has not been used the spot shows no mark, and repainting it (with the photograph
    // under it and whatever lies between it and the hovered spot) would change nothing.
    if (window()->testAttribute(Qt::WA_KeyboardFocusChange))
        update();
}

void TBoardHighlight::showEvent(QShowEvent* event) {
    // A board being shown links its spots once after all of them are shown; re-linking the
    // whole chain for each of them would cost the square of their number. A spot shown alone
    // on a board already on screen links the chain itself.
    auto* board = qobject_cast<TBoardImage*>(parentWidget());
    if (!board || !board->DeferSpotTabOrder())
        ArrangeTabOrder();
    QWidget::showEvent(event);
}

void TBoardHighlight::ArrangeTabOrder() {
    ArrangeTabOrderOf(parentWidget());
}

void TBoardHighlight::ArrangeTabOrderOf(QWidget* parent) {
    // Tab follows the reading order of the spots over the board, not the order of the layout.
    if (!parent)
        return;
    TBoardHighlight* previous = nullptr;
    for (QWidget* control : TVisualOrderAccessible::VisualOrder(parent)) {
        auto* spot = qobject_cast<TBoardHighlight*>(control);
        if (!spot)
            continue;
        if (previous)
            setTabOrder(previous, spot);
        previous = spot;
    }
}

void TBoardHighlight::CMMouseEnter(int wParam) {
    if (d->FHovered)
        return;
    d->FHovered = true;
    update();
    if (d->FCreatePopup)
        ShowPopup();
    if (wParam == WParamForwarded)
        return;
    for (TBoardHighlight* member : Group())
        member->CMMouseEnter(WParamForwarded);
}

void TBoardHighlight::CMMouseLeave(int wParam) {
    if (!d->FHovered)
        return;
    if (d->FPopup && !d->FPinned) {
        const QPoint cursor = QCursor::pos();
        if (d->FPopup->OuterBounds().contains(cursor)) {
            d->FPopup->setCloseOnLeave(true);
            PinGroup();
        } else {
            d->FPopup->close();
        }
    }
    if (wParam == WParamForwarded)
        return;
    for (TBoardHighlight* member : Group())
        member->CMMouseLeave(WParamForwarded);
}

void TBoardHighlight::Click() {
    emit clicked();
    PinGroup();
}

void TBoardHighlight::PinGroup() {
    if (d->FPopup) {
        MarkPinned();
        SetMenuChecked(true);
    }
    if (ParentIsBoard()) {
        for (TBoardHighlight* member : Group())
            member->PinPopup();
    }
    NotifyPinnedChanged();
}

bool TBoardHighlight::GroupPinned() const {
    for (const TBoardHighlight* member : Group()) {
        if (member->d->FPopup && member->d->FPopup->isVisible() && member->d->FPinned)
            return true;
    }
    return false;
}

void TBoardHighlight::NotifyPinnedChanged() {
    for (TBoardHighlight* member : Group())
        member->AnnouncePinned();
}

void TBoardHighlight::AnnouncePinned() {
    const bool pinned = GroupPinned();
    if (pinned == d->FAnnouncedPinned)
        return;
    d->FAnnouncedPinned = pinned;
    QAccessible::State changed;
    changed.checked = true;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TBoardHighlight::PinPopup() {
    if (!d->FPopup)
        return;
    MarkPinned();
    SetMenuChecked(true);
    // A popup that went off the screen meanwhile (the window manager minimised it, which closes
    // it) is asked for again: it comes back.
    if (d->FPopup->isHidden())
        d->FPopup->ShowInFront();
    d->FPopup->raise();
    d->FPopup->TakeFocus();
}

void TBoardHighlight::MarkPinned() {
    if (d->FPinned)
        return;
    d->FPinned = true;
    emit popupPinned();
}

void TBoardHighlight::SetActiveState(bool value, bool propagate) {
    d->FActive = value;
    raise();
    update();
    if (!propagate || !ParentIsBoard())
        return;
    // Each member raised moves to the end of the group; the walk goes over the group as it
    // stood, so that every member is visited once, in child order.
    const QList<TBoardHighlight*> members = Group();
    for (TBoardHighlight* spot : members) {
        if (spot != this)
            spot->SetActiveState(value, false);
    }
}

void TBoardHighlight::ClearHovered() {
    d->FHovered = false;
    update();
}
