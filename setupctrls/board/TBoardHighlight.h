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

#include <memory>

class QAction;
class QMenu;
class QPainter;
class TBoardHighlightPrivate;

// A highlight spot: an elliptical glowing ring over one feature of the card photograph. Hovering
// it opens its popup, clicking it pins the popup; spots with an equal title and type on one board
// act as one group with one popup and one menu item.
// The sources follow its concerns: states, looks and mouse (TBoardHighlight.cpp), the popup
// (TBoardHighlightPopup.cpp), the menus (TBoardHighlightMenus.cpp) and the title and panel link
// (TBoardHighlightPanelLink.cpp); the state they share is in TBoardHighlight_p.h. RadioPanel is
// stored in a layout by the panel's name and resolved once the layout is built (TLayoutReferences).
class SETUPCTRLS_EXPORT TBoardHighlight : public QWidget, public TComponentState {
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE SetCreatePopup)
    Q_PROPERTY(SetupEnums::THighlightType HighlightType READ HighlightType WRITE SetHighlightType)
    Q_PROPERTY(QString RadioPanel READ RadioPanelName WRITE SetRadioPanelName)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)

public:
    explicit TBoardHighlight(QWidget* parent = nullptr);
    ~TBoardHighlight() override;

    bool CreatePopup() const;
    void SetCreatePopup(bool value);
    SetupEnums::THighlightType HighlightType() const;
    void SetHighlightType(SetupEnums::THighlightType value);
    TRadioPanel* RadioPanel() const;
    void SetRadioPanel(TRadioPanel* value);
    void LinkRadioPanel(TRadioPanel* value);
    // The panel by component name, as a layout stores it; kept as a name until the layout's
    // references are resolved, or in a designer resolved at once.
    QString RadioPanelName() const;
    void SetRadioPanelName(const QString& value);
    void ResolveReferences();
    QString Title() const;
    void SetTitle(const QString& value);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // The platform's mouse notifications; wParam is 1 when a group member forwards them.
    void CMMouseEnter(int wParam);
    void CMMouseLeave(int wParam);
    void Click();
    void PinGroup();
    void PinPopup();
    void SetActiveState(bool value, bool propagate);
    void ClearHovered();

    // The popup window of the spot.
    void ShowPopup();
    void PopupFormClose(TPopupForm* sender);
    void DoneButtonClick(QObject* sender);

    // The spot menus.
    void SetUpMenu();
    void MenuItemClick(QObject* sender);
    void SetMenuChecked(bool value);
    void PreviousButtonClick(QObject* sender);
    void NextButtonClick(QObject* sender);

    static QString StripAmpersands(QString text);
    static QString TitleToIdent(QString text);
    static QString MenuCaptionOf(SetupEnums::THighlightType type);

    // State, read by the popup, the menus and the tests.
    bool Hovered() const;
    bool Active() const;
    bool Pinned() const;
    bool SetUpDone() const;
    TPopupForm* Popup() const;
    QString PopupCaption() const;
    QString MenuItemName() const;
    QMenuBar* MainMenu() const;
    TColor Color() const;
    float IdleLevel() const;
    float BrightLevel() const;
    float HotLevel() const;
    const QImage& IdleImage() const;
    const QImage& BrightImage() const;
    const QImage& HotImage() const;
    const QImage& ShownImage() const;
    // The group's menu item, found by the current title; nullptr when there is none. The menu
    // that holds it goes to `menuOfItem` when given.
    QAction* MenuItem(QMenu** menuOfItem = nullptr) const;
    // The members of the spot's group, itself included, in the parent's child order; only the
    // spot itself when the parent is no board picture.
    QList<TBoardHighlight*> Group() const;
    bool IsSiblingOf(const TBoardHighlight* other) const;
    // The group's popup is shown and pinned; it may belong to another member.
    bool GroupPinned() const;
    // Tells screen readers about every member whose pinned state changed since it last told.
    void NotifyPinnedChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool ParentIsBoard() const;
    QList<QWidget*> SiblingControls() const;
    void RenderImages();
    void SetUpOnFirstPaint();
    void AnnouncePinned();
    void KeyboardClick();
    void PaintFocusMark(QPainter& painter) const;
    // Repaints the spot where its focus mark may appear or go.
    void UpdateFocusMark();
    void ArrangeTabOrder();
    QImage CaptureUnderSpot(qreal ratio) const;
    void PaintLowerSiblingsInto(QImage& image) const;
    TBoardHighlight* FindConflict(const TRadioPanel* value) const;
    void AskToSynchronize(TRadioPanel* value);

    TPopupForm* GroupOpenPopup() const;
    QRect GroupOpenPopupBounds() const;
    bool LeavingTowardPopup() const;

    void BuildPopup();
    void BuildPopupChildren();
    QPoint PopupPlace(int panelLeft, int panelTop) const;

    QList<QAction*> TypeMenuItems() const;
    QMenu* FindTypeMenu();
    QAction* CreateMenuItem(QMenu* menu);
    QString FirstFreeName(const QString& stem) const;
    void StepToNeighbour(int step);

    // What only the library's own sources read and write (TBoardHighlight_p.h), kept out of
    // this header so that it can change without rebuilding the templates that use the spot.
    const std::unique_ptr<TBoardHighlightPrivate> d;
};
