/*
 * Draws a ring-shaped spot over its parent's picture and opens a popup for it on hover, click or
 * menu choice. Spots on one board with equal title and type form a group that shares hover,
 * pinning and one menu item, while the popup belongs to the member that built it; the others reach
 * it by walking the group. The first paint renders the three looks and adds the menu item. From
 * then on, entering a spot shows the popup, pinning keeps it open after the pointer leaves, and
 * closing it clears the group's hover and the item's tick.
 */
#include "TBoardHighlight.h"

#include "Anchors.h"
#include "CaptionFit.h"
#include "RenderRing.h"
#include "TBoardImage.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSpotMenuItem.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

TBoardHighlight::TBoardHighlight(QWidget* parent) : QWidget(parent) {
    resize(65, 65);
    // The stored type starts at htOptions, so this write takes effect and sets colour and levels.
    SetHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight() = default;

// A type for which HighlightStyleOf finds no style still becomes the spot's type, but keeps the
// colour and levels set before.
void TBoardHighlight::SetHighlightType(THighlightType value) {
    if (FHighlightType == value)
        return;
    FHighlightType = value;
    THighlightStyle style;
    if (HighlightStyleOf(value, &style)) {
        FColor = style.Color;
        FIdleLevel = style.IdleLevel;
        FBrightLevel = style.BrightLevel;
        FHotLevel = style.HotLevel;
    }
    update();
}

// Compares the exact class name, so a subclass with its own meta-object is not a board here. The
// static_casts to TBoardImage in this class rely on this test having passed.
bool TBoardHighlight::ParentIsBoard() const {
    QWidget* parent = parentWidget();
    return parent && qstrcmp(parent->metaObject()->className(), "TBoardImage") == 0;
}

// Lists the parent's child widgets in stacking order, this spot included. Popups and other windows
// are children too but are left out.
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
    return other && other->FTitle == FTitle && other->FHighlightType == FHighlightType;
}

// On a board the result includes this spot itself, so callers that walk the group must cope with
// being called back. Elsewhere a spot is a group of its own, whatever its title.
QList<TBoardHighlight*> TBoardHighlight::Group() const {
    if (!ParentIsBoard())
        return {const_cast<TBoardHighlight*>(this)};
    QList<TBoardHighlight*> members;
    for (QWidget* control : SiblingControls()) {
        auto* spot = qobject_cast<TBoardHighlight*>(control);
        if (spot && IsSiblingOf(spot))
            members.append(spot);
    }
    return members;
}

// ---- Look -----------------------------------------------------------------------------------

QImage TBoardHighlight::CaptureUnderSpot(qreal ratio) const {
    // The image is sized in device pixels: a spot of 65 x 65 at ratio 1.5 gets 98 x 98. Setting
    // the ratio next lets painting go on in layout coordinates.
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Gives a defined background wherever the parent paints nothing, or when there is no parent.
    image.fill(palette().color(QPalette::Window));
    QWidget* parent = parentWidget();
    if (auto* board = qobject_cast<TBoardImage*>(parent)) {
        board->PaintPictureInto(image, geometry());
    } else if (parent) {
        // Only the parent's own surface: the spot has not painted itself yet.
        parent->render(&image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    return image;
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
    const qreal ratio = devicePixelRatioF();
    struct TLook {
        QImage* Image;
        float Level;
        bool Bright;
    };
    // All three looks start from the same captured background and differ in ring level; only the
    // bright one asks for the bright rim.
    const TLook looks[] = {{&FIdleImage, FIdleLevel, false},
                           {&FBrightImage, FBrightLevel, true},
                           {&FHotImage, FHotLevel, false}};
    for (const TLook& look : looks) {
        *look.Image = CaptureUnderSpot(ratio);
        // A spot under 2 x 2 has no ring, even where its device pixels would make room for one.
        if (width() < 2 || height() < 2)
            continue;
        // Drawn at device pixels, so the ring stays sharp on a dense screen.
        RenderRing(*look.Image, look.Image->width() - 1, look.Image->height() - 1, look.Level,
                   FColor, look.Bright);
        MakeOpaque(*look.Image);
    }
}

// The menu is looked up only under a board; elsewhere FMainMenu stays null, and the menu methods
// then find nothing and return.
void TBoardHighlight::SetUpOnFirstPaint() {
    RenderImages();
    if (ParentIsBoard()) {
        FMainMenu = static_cast<TBoardImage*>(parentWidget())->Menu();
        SetUpMenu();
    } else {
        FMainMenu = nullptr;
    }
}

// Active and hovered together give the bright look, either one alone the hot look, neither the
// idle look.
const QImage& TBoardHighlight::ShownImage() const {
    if (FActive && FHovered)
        return FBrightImage;
    if (FActive || FHovered)
        return FHotImage;
    return FIdleImage;
}

void TBoardHighlight::paintEvent(QPaintEvent*) {
    if (!FSetUpDone) {
        // Set first: the set-up may raise, and must not then run at every later paint.
        FSetUpDone = true;
        SetUpOnFirstPaint();
    }
    QPainter painter(this);
    // The image already contains the background, so its pixels replace what is there instead of
    // being blended with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), ShownImage());
}

// ---- Mouse ----------------------------------------------------------------------------------

void TBoardHighlight::enterEvent(QEnterEvent*) {
    CMMouseEnter(WParamFromPlatform);
}

void TBoardHighlight::leaveEvent(QEvent*) {
    CMMouseLeave(WParamFromPlatform);
}

void TBoardHighlight::mousePressEvent(QMouseEvent* event) {
    FPressed = event->button() == Qt::LeftButton;
}

void TBoardHighlight::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs both the press and the release of the left button, with the release inside the
    // spot. Pressing any other button in between cancels it.
    const bool click = FPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    FPressed = false;
    if (click)
        Click();
}

// Handles the pointer's entry and passes it once to the group. The forwarded call carries a
// different wParam and goes no further, so members do not call each other in circles. FHovered is
// set before forwarding, so the spot's own turn in the group returns at once.
void TBoardHighlight::CMMouseEnter(int wParam) {
    if (FHovered)
        return;
    FHovered = true;
    update();
    if (FCreatePopup)
        ShowPopup();
    if (wParam == WParamForwarded)
        return;
    for (TBoardHighlight* member : Group())
        member->CMMouseEnter(WParamForwarded);
}

// Decides what leaving does to an unpinned popup, then forwards the event once, as entering does.
// FHovered is not reset here; ClearHovered does that, which PopupFormClose calls for the group.
void TBoardHighlight::CMMouseLeave(int wParam) {
    if (!FHovered)
        return;
    if (FPopup && !FPinned) {
        const QPoint cursor = QCursor::pos();
        // The popup can open over the spot, and the pointer then leaves the spot by entering the
        // popup. In that case the popup stays and the group is pinned, so a further leave does not
        // close it. A popup at (100, 100) with an outer size of 194 x 141 covers x 100 to 293 and
        // y 100 to 240.
        if (QRect(FPopup->pos(), FPopup->OuterSize()).contains(cursor)) {
            FPopup->FCloseOnLeave = true;
            PinGroup();
        } else {
            FPopup->close();
        }
    }
    if (wParam == WParamForwarded)
        return;
    for (TBoardHighlight* member : Group())
        member->CMMouseLeave(WParamForwarded);
}

void TBoardHighlight::Click() {
    if (OnClick)
        OnClick(this);
    // Pins after the callback has run, so OnClick still sees the popup's earlier state.
    PinGroup();
}

// Marks the group's popup as one to keep open. On a board PinPopup also raises and focuses it,
// whichever member owns it; off a board only this spot's flag and tick are set.
void TBoardHighlight::PinGroup() {
    if (FPopup) {
        FPinned = true;
        SetMenuChecked(true);
    }
    if (ParentIsBoard()) {
        for (TBoardHighlight* member : Group())
            member->PinPopup();
    }
    NotifyPinnedChanged();
}

void TBoardHighlight::NotifyPinnedChanged() {
    // Screen readers show a spot pressed while its group's popup is pinned.
    QAccessible::State changed;
    // This names the state that changed, not its new value, so pinning and closing send the same
    // event.
    changed.pressed = true;
    for (TBoardHighlight* member : Group()) {
        QAccessibleStateChangeEvent event(member, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TBoardHighlight::PinPopup() {
    if (!FPopup)
        return;
    FPinned = true;
    SetMenuChecked(true);
    FPopup->raise();
    FPopup->activateWindow();
    FPopup->setFocus();
}

// Raising the spot reorders the parent's children, which the walk below has to allow for. Siblings
// are called with `propagate` false, so they do not start walks of their own.
void TBoardHighlight::SetActiveState(bool value, bool propagate) {
    FActive = value;
    raise();
    update();
    if (!propagate || !ParentIsBoard())
        return;
    // Each visited member moves to the end of the child list, so the walk stays on the same
    // index and shortens its end instead; every member is visited once.
    QList<QWidget*> controls = SiblingControls();
    // Take children X, B, Y, A, where A is this spot, already raised, and B its sibling. X moves
    // the index to 1; B is raised, giving X, Y, A, B, and the end drops to 3; Y and A are then
    // passed over and the walk stops before meeting B again.
    int index = 0;
    int end = controls.size();
    while (index < end) {
        auto* spot = qobject_cast<TBoardHighlight*>(controls.at(index));
        if (spot && spot != this && IsSiblingOf(spot)) {
            spot->SetActiveState(value, false);
            controls = SiblingControls();
            --end;
        } else {
            ++index;
        }
    }
}

// An active spot falls back to the hot look here, an inactive one to the idle look.
void TBoardHighlight::ClearHovered() {
    FHovered = false;
    update();
}

// ---- Titles and panel links -----------------------------------------------------------------

QString TBoardHighlight::StripAmpersands(QString text) {
    text.remove(QLatin1Char('&'));
    return text;
}

namespace {
// Limited to ASCII on purpose of the identifier rule: QChar::isLetter() would also accept accented
// and non-Latin letters.
bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
bool IsIdentStart(QChar c) {
    return IsAsciiLetter(c) || c == QLatin1Char('_');
}
bool IsIdentChar(QChar c) {
    return IsIdentStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}
} // namespace

// Drops everything before the first letter or underscore, then every character that cannot stand
// in an identifier. "2. Line &Gain 1" becomes "LineGain1", and "42" becomes empty, which
// CreateMenuItem handles.
QString TBoardHighlight::TitleToIdent(QString text) {
    qsizetype start = 0;
    while (start < text.size() && !IsIdentStart(text.at(start)))
        ++start;
    text.remove(0, start);
    QString ident;
    ident.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == 0 || IsIdentChar(text.at(i)))
            ident.append(text.at(i));
    }
    return ident;
}

// Derives the popup's caption and the menu item's name from the title. The item itself is created
// at the first paint and later found by comparing its text with the title, so the title should be
// set before then.
void TBoardHighlight::SetTitle(const QString& value) {
    if (FTitle == value)
        return;
    FTitle = value;
    FPopupCaption = StripAmpersands(value);
    FMenuItemName = TitleToIdent(value);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* value) {
    if (FRadioPanel == value)
        return;
    if (!value) {
        FRadioPanel = nullptr;
        return;
    }
    for (QWidget* control : SiblingControls()) {
        auto* spot = qobject_cast<TBoardHighlight*>(control);
        // A panel belongs to one group only; at run time a conflicting assignment is refused
        // without a word.
        if (spot && spot != this && spot->FRadioPanel == value && !IsSiblingOf(spot))
            return;
    }
    FRadioPanel = value;
}

// Sets the panel without asking the siblings, unlike SetRadioPanel, so the caller must see to it
// that the panel serves one group only.
void TBoardHighlight::LinkRadioPanel(TRadioPanel* value) {
    if (FRadioPanel != value)
        FRadioPanel = value;
}

// ---- Popup ----------------------------------------------------------------------------------

void TBoardHighlight::ShowPopup() {
    if (FPopup) {
        // A pin lasts for one showing: a popup that was hidden starts unpinned again, while one
        // still open keeps its pin.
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
        // Caption and tag together identify a group's popup, so both must match what BuildPopup
        // sets. A popup with the same caption but of another type does not stop this one.
        if (window->windowTitle() == FPopupCaption && windowTag.toInt() == tag)
            return;
    }
    BuildPopup();
}

// Builds the popup around the spot's option panel, or as a plain small window when there is none.
// The order matters: the size must be final before the children are laid out from it, and the
// place is corrected before the window is first shown.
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
        // The panel's place is read before it moves to the popup's origin, because PopupPlace
        // still needs it.
        memoHeight = panel->MemoHeight();
        panelLeft = panel->x();
        panelTop = panel->y();
        panel->move(0, 0);
        panel->setParent(FPopup);
        // setParent() hides a widget, so the panel has to be shown again.
        panel->setVisible(true);
        KeepCaptionsUnclipped(panel);
        // The extra 51 holds the status bar, the buttons and the gaps. A panel 120 high with a
        // memo of 58 gives a client height of 229; the buttons then start at 185 and the memo at
        // 121, one pixel below the panel.
        FPopup->SetClientSize(panel->width(), panel->height() + memoHeight + 51);
        SetAnchors(panel, panel->FinalAnchors());
        panel->SetInPopup(true);
    } else {
        FPopup->SetOuterSize(194, 141);
    }
    FPopup->setWindowTitle(FPopupCaption);
    const QSize outer = FPopup->OuterSize();
    // Widens or heightens a popup built around a small panel: an outer width of 150 becomes 194,
    // while 300 stays.
    FPopup->SetOuterSize(std::max(194, outer.width()), std::max(122, outer.height()));
    // The size it was built with is also the smallest the user can give it.
    FPopup->setMinimumSize(FPopup->size());
    FPopup->SetTag(static_cast<int>(FHighlightType));
    FPopup->move(PopupPlace(panelLeft, panelTop));
    BuildPopupChildren(memoHeight);
    KeepPopupOnScreen();
    FPopup->show();
    if (panel)
        panel->setFocus();
    else if (auto* done = FPopup->findChild<QWidget*>(QStringLiteral("DoneButton")))
        done->setFocus();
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
        // Keeps the panel's distance from the board as it was designed. With the board at x 20, a
        // design left of 10 and the panel at 250, the popup goes to 20 - (10 - 250) = 260.
        return QPoint(board->x() - (image->DesignLeft() - panelLeft),
                      board->y() - (image->DesignTop() - panelTop));
    }
    if (FRadioPanel)
        return board->pos();
    return QPoint(board->x(), board->y() + board->height() + 38);
}

// Lays out the status bar, the buttons and the memo upwards from the bottom edge, using the
// popup's present client size.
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
    // In a client area 194 wide, the buttons of 58 start at 6, 68 and 130, which leaves a margin
    // of 6 on both sides.
    const TButtonLayout buttons[] = {
        {"Previous", "PreviousButton", &TBoardHighlight::PreviousButtonClick, 6, akLeft | akBottom},
        {"Next", "NextButton", &TBoardHighlight::NextButtonClick, (clientWidth - 58) / 2,
         TAnchors(akBottom)},
        {"Done", "DoneButton", &TBoardHighlight::DoneButtonClick, clientWidth - 64,
         akRight | akBottom},
    };
    // 44 is the status bar's 19 plus the buttons' 25, so the buttons stand directly on the bar.
    const int buttonTop = clientHeight - 44;
    for (const TButtonLayout& layout : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(layout.Caption), FPopup);
        button->setObjectName(QString::fromLatin1(layout.Name));
        button->setAutoDefault(false);
        // Copied out because the lambda outlives the loop and the local table that `layout` refers
        // to.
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
    // Tab walks the option's controls and then the buttons; the memo repeats the panel's lines,
    // which the popup's accessible description already tells.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setPlainText(QString());
    SetAnchors(memo, akLeft | akTop | akRight | akBottom);
    if (FRadioPanel) {
        memo->setPlainText(FRadioPanel->Lines().join(QLatin1Char('\n')));
        FRadioPanel->FStatusMemo = memo;
    }
}

// Shifts the popup so that it lies between 0 and the primary screen's size. On a screen 1920 wide,
// a popup 194 wide at x 1800 would end at 1994, so it moves to 1726.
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

// Takes back what showing and pinning did to the menu item and the group's hover. FPinned is left
// to ShowPopup, which resets it when it finds the popup hidden.
void TBoardHighlight::PopupFormClose(TPopupForm* sender) {
    SetMenuChecked(false);
    if (sender)
        sender->FCloseOnLeave = false;
    ClearHovered();
    if (ParentIsBoard()) {
        for (TBoardHighlight* member : Group())
            member->ClearHovered();
    }
    NotifyPinnedChanged();
}

void TBoardHighlight::DoneButtonClick(QObject*) {
    if (FPopup)
        FPopup->close();
}

// ---- Menus ----------------------------------------------------------------------------------

QString TBoardHighlight::MenuCaptionOf(THighlightType type) {
    switch (type) {
    case htOptions:
        return QStringLiteral("&Options");
    case htSettings:
        return QStringLiteral("&Settings");
    case htCalibration:
        return QStringLiteral("&Calibration");
    }
    return QString();
}

namespace {
QString NameStemOf(THighlightType type) {
    return TBoardHighlight::MenuCaptionOf(type).remove(QLatin1Char('&'));
}

// Gives the captions a new menu must stand before, which keeps the order Settings, Calibration,
// Options, Help. A Calibration menu, for example, goes in front of Options, or of Help when there
// is no Options menu.
QStringList StopCaptionsOf(THighlightType type) {
    switch (type) {
    case htSettings:
        return {QStringLiteral("&Calibration"), QStringLiteral("&Options"),
                QStringLiteral("&Help")};
    case htCalibration:
        return {QStringLiteral("&Options"), QStringLiteral("&Help")};
    case htOptions:
        return {QStringLiteral("&Help")};
    }
    return {};
}
} // namespace

// The comparison includes the ampersand, so a menu of the layout's own is reused only if its text
// is exactly the one MenuCaptionOf gives.
QMenu* TBoardHighlight::FindTypeMenu() const {
    if (!FMainMenu)
        return nullptr;
    const QString caption = MenuCaptionOf(FHighlightType);
    for (QAction* action : FMainMenu->actions()) {
        if (action->menu() && action->text() == caption)
            return action->menu();
    }
    return nullptr;
}

QAction* TBoardHighlight::MenuItem() const {
    QMenu* menu = FindTypeMenu();
    if (!menu)
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (item->text() == FTitle)
            return item;
    }
    return nullptr;
}

// Counts up from 1 until no object below the menu bar's parent has the name: with "Gain1" taken,
// the next is "Gain2". FMainMenu must not be null here.
QString TBoardHighlight::FirstFreeName(const QString& stem) const {
    QObject* owner = FMainMenu->parent();
    for (int number = 1;; ++number) {
        const QString name = stem + QString::number(number);
        if (!owner || !owner->findChild<QObject*>(name))
            return name;
    }
}

QAction* TBoardHighlight::CreateMenuItem(QMenu* menu) {
    QObject* owner = FMainMenu->parent();
    // A title without any letter or "_" reduces to nothing; such an item is named after its
    // menu's stem with "Item" added, which is a valid name and still numbered to be unique.
    const QString stem = FMenuItemName.isEmpty()
                             ? NameStemOf(FHighlightType) + QStringLiteral("Item")
                             : FMenuItemName;
    auto* item = new TSpotMenuItem(FTitle, this, owner ? owner : FMainMenu.data());
    item->setObjectName(FirstFreeName(stem));
    menu->addAction(item);
    return item;
}

// Adds the spot's item to its type's menu and creates that menu if needed. Each spot runs this at
// its first paint, but an item with the same text is left alone, so a group ends up with a single
// item. An untitled spot gets the menu without an item.
void TBoardHighlight::SetUpMenu() {
    if (!FMainMenu)
        return;
    const QString caption = MenuCaptionOf(FHighlightType);
    if (QMenu* menu = FindTypeMenu()) {
        for (QAction* item : menu->actions()) {
            if (item->text() == FTitle)
                return;
        }
        if (!FTitle.isEmpty())
            CreateMenuItem(menu);
        return;
    }
    const QList<QAction*> topLevel = FMainMenu->actions();
    const QStringList stops = StopCaptionsOf(FHighlightType);
    QAction* before = nullptr;
    for (QAction* action : topLevel) {
        if (stops.contains(action->text())) {
            before = action;
            break;
        }
    }
    QObject* owner = FMainMenu->parent();
    auto* menu = new QMenu(caption, owner ? qobject_cast<QWidget*>(owner) : FMainMenu.data());
    menu->setObjectName(FirstFreeName(NameStemOf(FHighlightType)));
    // With no later menu found `before` is null, and insertMenu() then appends at the end.
    FMainMenu->insertMenu(before, menu);
    if (!FTitle.isEmpty())
        CreateMenuItem(menu);
}

void TBoardHighlight::SetMenuChecked(bool value) {
    if (QAction* item = MenuItem())
        item->setChecked(value);
}

// Toggles the popup from the menu: a ticked item closes it, anything else opens and pins it. When
// another member owns the popup, the call is passed to that member, which closes it and returns.
void TBoardHighlight::MenuItemClick(QObject* sender) {
    // StepToNeighbour passes a spot as the sender. The cast then gives null, so that call opens
    // the popup whatever the item's tick says.
    auto* item = qobject_cast<QAction*>(sender);
    if (item && item->isChecked()) {
        if (FPopup) {
            FPopup->close();
            return;
        }
        if (!ParentIsBoard())
            return;
        for (TBoardHighlight* member : Group()) {
            if (member->FPopup)
                member->MenuItemClick(sender);
        }
        return;
    }
    // Plays a visit of the pointer. Pinning has to come between entering and leaving, because
    // leaving closes an unpinned popup when the cursor is outside it.
    CMMouseEnter(WParamFromPlatform);
    PinGroup();
    CMMouseLeave(WParamFromPlatform);
}

void TBoardHighlight::PreviousButtonClick(QObject*) {
    StepToNeighbour(-1);
}

void TBoardHighlight::NextButtonClick(QObject*) {
    StepToNeighbour(+1);
}

// Closes this popup and opens the one of the item before or after it in the same menu, going round
// at the ends.
void TBoardHighlight::StepToNeighbour(int step) {
    if (!FMainMenu)
        return;
    QMenu* menu = FindTypeMenu();
    QAction* item = MenuItem();
    if (!menu || !item)
        return;
    const QList<QAction*> items = menu->actions();
    const int count = static_cast<int>(items.size());
    const int position = static_cast<int>(items.indexOf(item));
    if (FPopup)
        FPopup->close();
    // Adding `count` keeps the sum from going negative: of three items, stepping back from 0 gives
    // (0 - 1 + 3) % 3 = 2, and stepping on from 2 gives 0. A single item leads back to itself.
    const int target = (position + step + count) % count;
    QAction* targetItem = items.at(target);
    // The neighbour's own spot opens and pins its popup: the spot, not the item, is the sender.
    if (auto* spotItem = qobject_cast<TSpotMenuItem*>(targetItem)) {
        if (spotItem->BoundSpot())
            spotItem->BoundSpot()->MenuItemClick(this);
    } else {
        // An item of the layout's own runs its own click action.
        targetItem->trigger();
    }
}
