#pragma once

#include <QBasicTimer>
#include <QPointer>
#include <QWidget>

class QStatusBar;
class TBoardHighlight;
class TFrameWatch;
struct TMainPlace;

// The small floating window a spot group opens: the group's option panel, a memo with the
// panel's lines, Previous / Next / Done and a status bar. Closing it only hides it.
class TPopupForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    // How often the cursor is looked at while it rests on the frame of a held popup.
    static constexpr int CursorOnFrameInterval = 50;

    explicit TPopupForm(TBoardHighlight* owner);

    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    // Out of line: the spot's class is only declared here, so that this header stands alone.
    TBoardHighlight* Highlight() const;
    QStatusBar* PopupStatus = nullptr;
    // Set when the mouse moved from the spot into the popup: the popup then closes as soon as
    // the mouse leaves it.
    bool CloseOnLeave() const { return FCloseOnLeave; }
    void SetCloseOnLeave(bool value) { FCloseOnLeave = value; }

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
    int MemoHeight() const { return FMemoHeight; }
    void SetMemoHeight(int value) { FMemoHeight = value; }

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

    QPointer<TBoardHighlight> FHighlight;
    int FTag = 0;
    int FMemoHeight = 58;
    bool FCloseOnLeave = false;
    TFrameWatch* FFrameWatch;
    // The request of Arrange(), kept until the window manager has told the frame.
    bool FArrangePending = false;
    QSize FRequestedClient;
    QPoint FRequestedPlace;
    QBasicTimer FCursorOnFrame;
    // Where the focus goes back to when the popup closes; none leaves it to the spot.
    QPointer<QWidget> FReturnFocus;
};
