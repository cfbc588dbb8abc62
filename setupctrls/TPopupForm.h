#pragma once

#include <QPointer>
#include <QWidget>

class QStatusBar;
class TBoardHighlight;

// The small floating window a spot group opens: the group's option panel, a memo with the
// panel's lines, Previous / Next / Done and a status bar. Closing it only hides it.
class TPopupForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TPopupForm(TBoardHighlight* owner);

    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    TBoardHighlight* Highlight() const { return FHighlight; }
    QStatusBar* PopupStatus = nullptr;
    // Set when the mouse moved from the spot into the popup: the popup then closes as soon as
    // the mouse leaves it.
    bool FCloseOnLeave = false;

    // The outer size (frame and caption included), which is what placing and clamping work on.
    QSize OuterSize() const;
    void SetOuterSize(int width, int height);
    void SetClientSize(int width, int height);

    // Activates the popup with a control of it focused: the one the user left, else the first.
    void TakeFocus();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void CMMouseLeave();
    QMargins FrameMargins() const;
    QWidget* FirstControl() const;
    void RememberReturnFocus();
    void RestoreFocus();

    QPointer<TBoardHighlight> FHighlight;
    int FTag = 0;
    // Where the focus goes back to when the popup closes; none leaves it to the spot.
    QPointer<QWidget> FReturnFocus;
};
