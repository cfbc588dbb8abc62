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

/// \file
/// The Help window that greets the user.

/// The Help window: a title, the rich Help text and a Start button that hides the window and
/// starts the guided walk over the board. It stays on top, opens centred on the main window the
/// first time and where it was left afterwards; closing it by its frame only hides it.
///
/// The setup supporter makes it and shows it at start-up; a template seldom makes one itself.
/// Enter and Esc press Start, except that Enter in the text stays the text's own.
class SETUPSUPPORT_EXPORT THelpForm : public QWidget {
    Q_OBJECT

public:
    /// A Help window of \a owner showing \a helpRtf (Rich Text Format, as HelpRichText() makes
    /// it), scaled for the monitor that shows the main window. It is not shown yet.
    THelpForm(QWidget* owner, const QByteArray& helpRtf);
    ~THelpForm() override;

    /// The title above the text.
    QLabel* HelpLabel() const;
    /// The read-only rich text.
    QTextEdit* HelpRich() const;
    /// The Start button; it has the focus when the window opens.
    QPushButton* StartButton() const;

    /// Grows the client area by the factor of a screen of \a screenSize device pixels; the rich
    /// text grows with it.
    void ScaleToScreen(const QSize& screenSize);
    /// Larger screens get a larger window, never a smaller one than designed.
    static double ScreenScale(const QSize& screenSize);
    /// The outer corner of a window of outer size `own` centred on the main window's outer
    /// rectangle (`main`'s origin and `mainSize`), kept on the work area of its monitor.
    static QPoint CentredCorner(const QSize& own, const QSize& mainSize, const TMainPlace& main);

    /// Where the main window keeps its controls: a main window's central widget, or the window
    /// itself when it is a plain widget or has no central widget. None while there is no main
    /// window.
    static QWidget* MainClientArea();

public slots:
    /// What the Start button does: hides the window and has the first board on the main
    /// window's client area start the guided walk at its `First` spot. Without a main window or
    /// a board there, the window only hides.
    void StartButtonClick();

protected:
    /// Shown for the first time, the window centres itself on the main window and follows it
    /// while the main window moves or changes size, until the window is hidden.
    void showEvent(QShowEvent* event) override;
    /// Hidden, the window stops following the main window: shown again, it stands where it was.
    void hideEvent(QHideEvent* event) override;
    /// Watches the main window's moves and size changes, which the window follows while it has
    /// not been hidden since it was first shown.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Esc presses Start, and so does Enter unless the focus is in the text.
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
