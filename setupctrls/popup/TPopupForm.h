#pragma once

#include "setupctrls_export.h"

#include <QStatusBar>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class TBoardHighlight;
class TPopupFormPrivate;
struct TMainPlace;

/// \file
/// The popup window a spot group opens.

/// The small floating window a spot group opens: the group's option panel, a memo with the
/// panel's lines, Previous / Next / Done and a status bar. Closing it only hides it.
///
/// A TBoardHighlight builds it the first time it is hovered; a template meets it through the
/// spot's popupShown(), popupPinned() and popupClosed() signals and the option panel's
/// TRadioPanel::activated() and TRadioPanel::deactivated().
class SETUPCTRLS_EXPORT TPopupForm : public QWidget {
    Q_OBJECT
    /// The kind of the spot that opened it (a SetupEnums::THighlightType as a number).
    Q_PROPERTY(int Tag READ Tag WRITE setTag NOTIFY TagChanged)
    /// The status bar at the bottom of the popup.
    Q_PROPERTY(QStatusBar* PopupStatus READ PopupStatus)

public:
    /// How often, in milliseconds, the cursor is looked at while a held popup has been reached
    /// only as far as its frame.
    static constexpr int CursorOnFrameInterval = 50;

    /// A popup of the given spot, which owns it; a stay-on-top tool window, not yet shown.
    explicit TPopupForm(TBoardHighlight* owner);
    ~TPopupForm() override;

    /// The spot kind's number.
    int Tag() const;
    /// Sets the Tag.
    void setTag(int value);

    /// The spot that owns the popup.
    TBoardHighlight* Highlight() const;
    /// Set when the mouse moved from the spot into the popup: the popup then closes as soon as
    /// the mouse leaves it.
    bool CloseOnLeave() const;
    /// Sets CloseOnLeave.
    void setCloseOnLeave(bool value);

    /// Makes the popup's own controls below the option panel, which is already in it: the memo,
    /// Previous / Next / Done and the status bar, laid out for the current client size and
    /// anchored to it. Until then the accessors below give null.
    void BuildControls();
    /// The memo with the option panel's lines.
    QPlainTextEdit* Memo() const;
    /// The Previous button.
    QPushButton* PreviousButton() const;
    /// The Next button.
    QPushButton* NextButton() const;
    /// The Done button.
    QPushButton* DoneButton() const;
    /// The status bar.
    QStatusBar* PopupStatus() const;

    /// The outer rectangle (frame and caption included) with the frame the window manager told,
    /// which is what placing, clamping and the pointer's leaving work on.
    QRect OuterBounds() const;

    /// Sizes and places the window as it is first shown: the client size asked for (an invalid
    /// size asks for the default outer size instead), then the smallest outer size, which also
    /// becomes the minimum, then `place`, relative to the main window's outer corner, for the
    /// outer corner, kept on the work area of the main window's monitor. All of this works on
    /// outer sizes, so it runs again once the window manager has told the real frame, which on
    /// X11 is only after the window is on screen.
    void Arrange(const QSize& client, const QPoint& place);
    /// Lays out the status bar, the buttons and the memo for the current client size.
    void LayOutChildren();
    /// The memo's height.
    int MemoHeight() const;
    /// Sets the memo's height; takes effect at the next layout.
    void setMemoHeight(int value);

    /// The outer rectangle for the given request and frame, with the main window and its monitor
    /// where `main` says.
    static QRect ArrangedFrame(const QSize& client, const QPoint& place, const QMargins& frame,
                               const TMainPlace& main);

    /// Activates the popup with a control of it focused: the one the user left, else the first.
    void TakeFocus();
    /// Shows the popup at its last place and size, brought back if the window manager had
    /// minimised it, in front and active.
    void ShowInFront();

signals:
    /// The popup was shown.
    void shown();
    /// Tag changed.
    void TagChanged(int value);

protected:
    /// Activation turns the group's rings bright and emits the option panel's activated(); the
    /// pointer leaving closes a held popup.
    bool event(QEvent* event) override;
    /// Remembers which of its controls the user left the focus in.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Closing only hides the popup and runs the spot's TBoardHighlight::PopupFormClose().
    void closeEvent(QCloseEvent* event) override;
    /// Gives the focus to the first control and emits shown().
    void showEvent(QShowEvent* event) override;
    /// Tells screen readers that the popup is no longer pinned.
    void hideEvent(QHideEvent* event) override;
    /// A popup the window manager minimised is closed.
    void changeEvent(QEvent* event) override;
    /// Esc closes the popup.
    void keyPressEvent(QKeyEvent* event) override;
    /// Watches the controls added to the popup for their focus.
    void childEvent(QChildEvent* event) override;
    /// Looks at the cursor while a held popup has been reached only as far as its frame.
    void timerEvent(QTimerEvent* event) override;

private:
    QPushButton* NewButton(const QString& caption, const QString& name);
    // The small sizes of the spot's window's icon, taken again only when that icon has changed.
    void SetSmallIcon();
    void BringBack();
    void CloseMinimised();
    void CMMouseLeave();
    void WatchCursorOnFrame();
    QRect SpotBounds() const;
    QMargins FrameMargins() const;
    void ApplyArrangement(const QMargins& frame);
    void FrameChanged(const QMargins& frame);
    QWidget* FirstControl() const;
    void RememberReturnFocus();
    void RestoreFocus();

    // What only the popup itself reads and writes, kept out of this header so that it can
    // change without rebuilding the templates that use the popup.
    const std::unique_ptr<TPopupFormPrivate> d;
};
