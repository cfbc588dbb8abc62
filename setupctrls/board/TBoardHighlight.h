#pragma once

#include "setupctrls_export.h"

#include "SetupTypes.h"
#include "TComponentState.h"
#include "TNamedReference.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtContainerFwd>

#include <memory>

class QAction;
class QMenu;
class QPainter;
class TBoardHighlightPrivate;
class TSpotGroups;
class TComponentIndex;

/// \file
/// The highlight spot over one feature of the card photograph.

/// A highlight spot: an elliptical glowing ring over one feature of the card photograph.
///
/// Laid out as a child of a TBoardImage. Hovering it opens its popup (a TPopupForm holding the
/// spot's option panel, RadioPanel), clicking it pins the popup; spots with an equal Title and
/// HighlightType on one board act as one group with one popup and one menu item. When its board
/// first paints (or at its own first paint, shown later) a spot adds its item to the main menu's
/// menu for its kind ("&Settings", "&Options", "&Calibration"), so the spots are reachable from
/// the menu bar and by Previous and Next.
///
/// Every notification is a signal: connect to clicked(), the mouse signals and the popup's
/// popupShown(), popupPinned() and popupClosed() with `connect` or Designer's signal/slot editor.
// The sources follow its concerns: states, looks and mouse (TBoardHighlight.cpp), the popup
// (TBoardHighlightPopup.cpp), the menus (TBoardHighlightMenus.cpp) and the title and panel link
// (TBoardHighlightPanelLink.cpp); the state they share is in TBoardHighlight_p.h.
class SETUPCTRLS_EXPORT TBoardHighlight : public QWidget, public TComponentState {
    Q_OBJECT
    /// Whether hovering the spot opens a popup; true by default. A spot without one only glows.
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE setCreatePopup NOTIFY CreatePopupChanged)
    /// The kind of feature: its ring colour, the menu that lists it and its popup's Tag.
    Q_PROPERTY(SetupEnums::THighlightType HighlightType READ HighlightType WRITE setHighlightType
                   NOTIFY HighlightTypeChanged)
    /// The option panel the popup shows, by component name as a layout stores it.
    Q_PROPERTY(QString RadioPanel READ RadioPanelName WRITE setRadioPanel NOTIFY RadioPanelChanged)
    /// The caption of the popup and of the menu item; "&" marks the item's accelerator.
    Q_PROPERTY(QString Title READ Title WRITE setTitle NOTIFY TitleChanged)

public:
    /// A spot of 65 x 65 pixels of kind htSettings that opens a popup.
    explicit TBoardHighlight(QWidget* parent = nullptr);
    ~TBoardHighlight() override;

    /// Whether hovering the spot opens its popup.
    bool CreatePopup() const;
    /// Sets CreatePopup; takes effect at the next hover.
    void setCreatePopup(bool value);
    /// The kind of the spot.
    SetupEnums::THighlightType HighlightType() const;
    /// Sets the kind and with it the ring's colour and levels; repaints.
    void setHighlightType(SetupEnums::THighlightType value);
    /// The option panel the spot's popup shows; none until the layout's references are resolved.
    TRadioPanel* RadioPanel() const;
    /// Links the option panel. A panel already linked to another group of the same board is
    /// refused (in Designer with a message box); none unlinks.
    void setRadioPanel(TRadioPanel* value);
    /// Links the panel without the check of setRadioPanel(), as a template that builds its
    /// spots in code may.
    void LinkRadioPanel(TRadioPanel* value);
    /// The panel's component name: as the layout wrote it until the references are resolved,
    /// then the linked panel's.
    QString RadioPanelName() const;
    /// Names the option panel; the name is resolved by TLayoutReferences::Resolve(), in
    /// Designer at once.
    void setRadioPanel(const QString& value);
    /// Links the panel named by RadioPanel; a name that names no TRadioPanel of the form is
    /// reported with qWarning and kept.
    void ResolveReferences();
    /// The spot's title.
    QString Title() const;
    /// Sets the title, from which the popup's caption and the menu item's name are derived.
    void setTitle(const QString& value);

    /// The pointer entered the spot (`wParam` 0), or a member of its group forwards the entry
    /// (`wParam` 1, never forwarded again): the spot turns hot and opens its group's popup.
    void CMMouseEnter(int wParam);
    /// The pointer left the spot, or a member forwards the leaving: the popup closes unless the
    /// pointer is on it, which then pins it until the pointer leaves the popup.
    void CMMouseLeave(int wParam);
    /// A click, as the mouse, Space or Enter make it: emits clicked(), then pins the group's
    /// popup.
    void Click();
    /// Pins the group's popup: it stays open after the pointer leaves, its menu item is checked.
    void PinGroup();
    /// Pins this member's own popup, brought back in front with the focus in it.
    void PinPopup();
    /// Turns the ring bright (`value`) or back; with `propagate` the group's other members too.
    void SetActiveState(bool value, bool propagate);
    /// Returns the ring to idle.
    void ClearHovered();

    /// Opens the group's popup, building it at the first time.
    void ShowPopup();
    /// Run by every close of the popup: clears the menu check mark and the group's hovered
    /// state, then emits popupClosed().
    void PopupFormClose(TPopupForm* sender);
    /// The popup's Done button: closes the popup.
    void DoneButtonClick(QObject* sender);

    /// Adds the spot's item to the main menu; run once, at the board's first paint or the spot's.
    void SetUpMenu();
    /// The spot's menu item: enters, clicks and leaves the spot, so its popup opens pinned.
    void MenuItemClick(QObject* sender);
    /// Sets or clears the check mark of the group's menu item.
    void SetMenuChecked(bool value);
    /// The popup's Previous button: opens the previous spot of the same menu, wrapping.
    void PreviousButtonClick(QObject* sender);
    /// The popup's Next button: opens the next spot of the same menu, wrapping.
    void NextButtonClick(QObject* sender);

    /// `text` without any "&".
    static QString StripAmpersands(QString text);
    /// `text` reduced to an identifier, the stem of the menu item's name.
    static QString TitleToIdent(QString text);
    /// The caption of the menu that lists spots of `type`.
    static QString MenuCaptionOf(SetupEnums::THighlightType type);

    /// The pointer is on the spot or its group; the ring is hot.
    bool Hovered() const;
    /// The group's popup is the active window; the ring is bright.
    bool Active() const;
    /// The spot's own popup is pinned.
    bool Pinned() const;
    /// The first paint's set-up (ring images, menu item) has run.
    bool SetUpDone() const;
    /// The spot's own popup; none until it is first opened, or when another member owns it.
    TPopupForm* Popup() const;
    /// The Title without "&": the popup's caption.
    QString PopupCaption() const;
    /// The Title as an identifier: the stem of the menu item's object name.
    QString MenuItemName() const;
    /// The main menu the spot added its item to; none before its board's or its own first paint.
    QMenuBar* MainMenu() const;
    /// The ring's colour, $00BBGGRR.
    TColor Color() const;
    /// The ring's blend level when idle.
    float IdleLevel() const;
    /// The ring's blend level while the popup is active.
    float BrightLevel() const;
    /// The ring's blend level while hovered.
    float HotLevel() const;
    /// The photograph under the spot with the idle ring.
    const QImage& IdleImage() const;
    /// The photograph under the spot with the bright ring.
    const QImage& BrightImage() const;
    /// The photograph under the spot with the hot ring.
    const QImage& HotImage() const;
    /// The image the spot shows now.
    const QImage& ShownImage() const;
    /// The group's menu item, found by the current title; nullptr when there is none. The menu
    /// that holds it goes to `menuOfItem` when given.
    QAction* MenuItem(QMenu** menuOfItem = nullptr) const;
    /// The members of the spot's group, itself included, in the parent's child order; only the
    /// spot itself when the parent is no board picture.
    QList<TBoardHighlight*> Group() const;
    /// `other` is a member of this spot's group (an equal Title and HighlightType).
    bool IsSiblingOf(const TBoardHighlight* other) const;
    /// The group's popup is shown and pinned; it may belong to another member.
    bool GroupPinned() const;
    /// Tells screen readers about every member whose pinned state changed since it last told.
    void NotifyPinnedChanged();

signals:
    /// The spot was clicked (mouse, Space or Enter, or a menu item's walk), before the group's
    /// popup is pinned.
    void clicked();
    /// A mouse button went down on the spot, at `x`, `y` in the spot's coordinates.
    void mousePressed(Qt::MouseButton button, TShiftState shift, int x, int y);
    /// The pointer moved over the spot.
    void mouseMoved(TShiftState shift, int x, int y);
    /// A mouse button went up; after clicked() when the press and release made a click.
    void mouseReleased(Qt::MouseButton button, TShiftState shift, int x, int y);
    /// The spot's own popup was shown.
    void popupShown();
    /// The spot's own popup was pinned: it stays open until closed.
    void popupPinned();
    /// The spot's own popup was closed (hidden).
    void popupClosed();
    /// CreatePopup changed.
    void CreatePopupChanged(bool value);
    /// HighlightType changed.
    void HighlightTypeChanged(SetupEnums::THighlightType value);
    /// The linked option panel or its name changed.
    void RadioPanelChanged();
    /// Title changed.
    void TitleChanged(const QString& value);

protected:
    /// Shows the ring image of the spot's state; the first paint at run time makes the ring images
    /// and, unless the board's first paint made it, the menu item.
    void paintEvent(QPaintEvent* event) override;
    /// The pointer entered: CMMouseEnter(), outside Designer.
    void enterEvent(QEnterEvent* event) override;
    /// The pointer left: CMMouseLeave(), after a short grace while it heads for the popup.
    void leaveEvent(QEvent* event) override;
    /// Emits mouseMoved().
    void mouseMoveEvent(QMouseEvent* event) override;
    /// Emits mousePressed().
    void mousePressEvent(QMouseEvent* event) override;
    /// A release on the spot after a press there is a click (Click()); then emits mouseReleased().
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Space and Enter click the spot.
    void keyPressEvent(QKeyEvent* event) override;
    /// Shows the focus mark when the keyboard brought the focus.
    void focusInEvent(QFocusEvent* event) override;
    /// Takes the focus mark away.
    void focusOutEvent(QFocusEvent* event) override;
    /// Puts the spots into the tab order in which they stand on the photograph.
    void showEvent(QShowEvent* event) override;

private:
    bool ParentIsBoard() const;
    // The board's index of its spots; none when the parent is no board picture.
    TSpotGroups* BoardSpotGroups() const;
    QList<QWidget*> SiblingControls() const;
    void RenderImages();
    // The photograph captured under the spot at its first paint with the ring at `level`.
    QImage RingLook(float level, bool bright) const;
    void ForgetUnderOnceLooksMade() const;
    void SetUpOnFirstPaint();
    // Takes the board's menu and adds the spot's item, the first time only. `takenNames`, when
    // given, holds every component name of the menu's owner and takes the names given here.
    void SetUpMenuOnce(QSet<QString>* takenNames = nullptr);
    // The same; `menuCaptions`, when given, holds each menu's captions read so far in the pass.
    void SetUpMenuOnce(QSet<QString>* takenNames, QHash<const QMenu*, QSet<QString>>* menuCaptions);
    // Links the tab order of the spots on `parent` as they stand over it.
    static void ArrangeTabOrderOf(QWidget* parent);
    void MarkPinned();
    void AnnouncePinned();
    void KeyboardClick();
    void PaintFocusMark(QPainter& painter) const;
    // Repaints the spot where its focus mark may appear or go.
    void UpdateFocusMark();
    void ArrangeTabOrder();
    QImage CaptureUnderSpot(qreal ratio) const;
    void PaintLowerSiblingsInto(QImage& image) const;
    TBoardHighlight* FindConflict(const TRadioPanel* value) const;
    // ResolveReferences() with the names of the form looked up in `components`.
    void ResolveReferencesIn(const TComponentIndex& components);
    void AskToSynchronize(TRadioPanel* value);

    TPopupForm* GroupOpenPopup() const;
    QRect GroupOpenPopupBounds() const;
    bool LeavingTowardPopup() const;

    void BuildPopup();
    void BuildPopupChildren();
    QPoint PopupPlace(int panelLeft, int panelTop) const;

    QList<QAction*> TypeMenuItems() const;
    QMenu* FindTypeMenu();
    // Whether `menu` holds an item captioned with the spot's Title.
    bool MenuHoldsTitle(const QMenu* menu) const;
    QAction* CreateMenuItem(QMenu* menu);
    QString FirstFreeName(const QString& stem) const;
    void StepToNeighbour(int step);

    // What only the library's own sources read and write (TBoardHighlight_p.h), kept out of
    // this header so that it can change without rebuilding the templates that use the spot.
    const std::unique_ptr<TBoardHighlightPrivate> d;

    // The board sets up its spots' menu items and tab order once for all of them.
    friend class TBoardImage;
    // Resolves a whole layout's links with one index of its components.
    friend class TLayoutReferences;
};
