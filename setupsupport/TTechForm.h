#pragma once

#include "setupsupport_export.h"

#include <QString>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class TTechFormPrivate;

/// \file
/// The Technical Support window.

/// The Technical Support window: how to reach the maker, and a Close button that Esc presses.
/// It stays on top, opens over the main window's client area, and closing it only hides it.
///
/// The setup supporter makes it with the text that TechSupportText() writes.
class SETUPSUPPORT_EXPORT TTechForm : public QWidget {
    Q_OBJECT

public:
    /// A Technical Support window of \a owner showing \a text. It is not shown yet.
    TTechForm(QWidget* owner, const QString& text);
    ~TTechForm() override;

    /// The read-only text.
    QPlainTextEdit* TechMemo() const;
    /// The Close button. It does nothing by itself: the window's maker connects it, and the
    /// setup supporter's hides the window.
    QPushButton* CloseButton() const;

protected:
    /// Esc presses Close; Enter presses the focused button and does nothing in the text.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls(const QString& text);
    void ArrangeControls();

    // The window's controls live in the library alone, so that a later release can change them
    // without rebuilding the templates that use the supporter.
    const std::unique_ptr<TTechFormPrivate> d;
};
