#pragma once

#include "setupsupport_export.h"

#include <QString>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class TPCIFormPrivate;

/// \file
/// The window that lists the installed cards.

/// The installed-cards window: one line per card the driver found, and a Close button that Esc
/// presses. It stays on top and opens over the main window's client area, at the moment it is
/// made; closing it by its frame only hides it.
///
/// The setup supporter makes it and fills it, one line from the template's `OnGetCardString` for
/// each card, when the template has it list the installed cards; the File menu's command for
/// it shows it again.
class SETUPSUPPORT_EXPORT TPCIForm : public QWidget {
    Q_OBJECT

public:
    /// An installed-cards window of \a owner with the title \a caption, shown at once and empty
    /// until its memo is filled.
    TPCIForm(QWidget* owner, const QString& caption);
    ~TPCIForm() override;

    /// The read-only list of the cards, one line each.
    QPlainTextEdit* PCIMemo() const;
    /// The Close button. It does nothing by itself: the window's maker connects it, and the
    /// setup supporter's hides the window.
    QPushButton* CloseButton() const;

protected:
    /// Esc presses Close.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void ArrangeControls();

    // The window's controls live in the library alone, so that a later release can change them
    // without rebuilding the templates that use the supporter.
    const std::unique_ptr<TPCIFormPrivate> d;
};
