#pragma once

#include <QByteArray>
#include <QSize>
#include <QWidget>

class QLabel;
struct TMainPlace;
class QPushButton;
class QTextEdit;
class TFrameWatch;

// The Help window: a title, the rich Help text and a Start button that hides the window and
// starts the guided walk over the board. It stays on top, opens centred on the main window the
// first time and where it was left afterwards; closing it by its frame only hides it.
class THelpForm : public QWidget {
    Q_OBJECT

public:
    THelpForm(QWidget* owner, const QByteArray& helpRtf);

    QLabel* HelpLabel() const { return FHelpLabel; }
    QTextEdit* HelpRich() const { return FHelpRich; }
    QPushButton* StartButton() const { return FStartButton; }

    // Grows the client area by the screen's factor; the rich text grows with it.
    void ScaleToScreen(const QSize& screenSize);
    // Larger screens get a larger window, never a smaller one than designed.
    static double ScreenScale(const QSize& screenSize);
    // The outer corner of a window of outer size `own` centred on the main window's outer
    // rectangle (`main`'s origin and `mainSize`), kept on the work area of its monitor.
    static QPoint CentredCorner(const QSize& own, const QSize& mainSize, const TMainPlace& main);

    // Where the main window keeps its controls: a main window's central widget, or the window
    // itself when it is a plain widget. None while there is no main window.
    static QWidget* MainClientArea();

public slots:
    void StartButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls(const QByteArray& helpRtf);
    void ArrangeControls();
    void SetClientSize(const QSize& size);
    void DeliverResize(const QSize& oldSize);
    void CenterOnMainForm();
    void FollowMainForm();
    void FrameChanged();
    QMargins FrameMargins() const;
    static QWidget* MainForm();

    QLabel* FHelpLabel = nullptr;
    QTextEdit* FHelpRich = nullptr;
    QPushButton* FStartButton = nullptr;
    bool FPlaced = false;
    bool FFollowMainForm = false;
    bool FFrameReported = false;
    QPoint FCentredAt;
    // Where the client area went when the window was last centred; a user's move changes it.
    QPoint FCentredClient;
    TFrameWatch* FFrameWatch = nullptr;
};
