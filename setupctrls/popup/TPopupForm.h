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

// The small floating window a spot group opens: the group's option panel, a memo with the
// panel's lines, Previous / Next / Done and a status bar. Closing it only hides it.
class SETUPCTRLS_EXPORT TPopupForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QStatusBar* PopupStatus READ PopupStatus)

public:
    // How often the cursor is looked at while it rests on the frame of a held popup.
    static constexpr int CursorOnFrameInterval = 50;

    explicit TPopupForm(TBoardHighlight* owner);
    ~TPopupForm() override;

    int Tag() const;
    void SetTag(int value);

    TBoardHighlight* Highlight() const;
    // Set when the mouse moved from the spot into the popup: the popup then closes as soon as
    // the mouse leaves it.
    bool CloseOnLeave() const;
    void SetCloseOnLeave(bool value);

    // Makes the popup's own controls below the option panel, which is already in it: the memo,
    // Previous / Next / Done and the status bar, laid out for the current client size and
    // anchored to it. Until then the accessors below give null.
    void BuildControls();
    QPlainTextEdit* Memo() const;
    QPushButton* PreviousButton() const;
    QPushButton* NextButton() const;
    QPushButton* DoneButton() const;
    QStatusBar* PopupStatus() const;

    // The outer rectangle (frame and caption included) with the frame the window manager told,
    // which is what placing, clamping and the pointer's leaving work on.
    QRect OuterBounds() const;

    // Sizes and places the window as it is first shown: the client size asked for (an invalid
    // size asks for the default outer size instead), then the smallest outer size, which also
    // becomes the minimum, then `place`, relative to the main window's outer corner, for the
    // outer corner, kept on the work area of the main window's monitor. All of this works on
    // outer sizes, so it runs again once the window manager has told the real frame, which on
    // X11 is only after the window is on screen.
    void Arrange(const QSize& client, const QPoint& place);
    // Lays out the status bar, the buttons and the memo for the current client size.
    void LayOutChildren();
    int MemoHeight() const;
    void SetMemoHeight(int value);

    // The outer rectangle for the given request and frame, with the main window and its monitor
    // where `main` says.
    static QRect ArrangedFrame(const QSize& client, const QPoint& place, const QMargins& frame,
                               const TMainPlace& main);

    // Activates the popup with a control of it focused: the one the user left, else the first.
    void TakeFocus();
    // Shows the popup at its last place and size, brought back if the window manager had
    // minimised it, in front and active.
    void ShowInFront();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QPushButton* NewButton(const QString& caption, const QString& name);
    // The small sizes of the spot's window's icon, taken again only when that icon has changed.
    void SetSmallIcon();
    void BringBack();
    void CloseMinimised();
    void CMMouseLeave();
    void WatchCursorOnFrame();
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
