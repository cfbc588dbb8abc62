#pragma once

#include "setupsupport_export.h"

#include <QByteArray>
#include <QSize>
#include <QWidget>

#include <memory>

class QLabel;
struct TMainPlace;
class QPushButton;
class QTextEdit;
class THelpFormPrivate;

// The Help window: a title, the rich Help text and a Start button that hides the window and
// starts the guided walk over the board. It stays on top, opens centred on the main window the
// first time and where it was left afterwards; closing it by its frame only hides it.
class SETUPSUPPORT_EXPORT THelpForm : public QWidget {
    Q_OBJECT

public:
    THelpForm(QWidget* owner, const QByteArray& helpRtf);
    ~THelpForm() override;

    QLabel* HelpLabel() const;
    QTextEdit* HelpRich() const;
    QPushButton* StartButton() const;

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

    // The window's controls and placement state live in the library alone, so that a later
    // release can change them without rebuilding the templates that use the supporter.
    const std::unique_ptr<THelpFormPrivate> d;
};
