#pragma once

#include "setupsupport_export.h"

#include <QString>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class TPCIFormPrivate;

// The installed-cards window: one line per card the driver found, and a Close button that Esc
// presses. It stays on top and opens over the main window's client area, at the moment it is
// made; closing it by its frame only hides it.
class SETUPSUPPORT_EXPORT TPCIForm : public QWidget {
    Q_OBJECT

public:
    TPCIForm(QWidget* owner, const QString& caption);
    ~TPCIForm() override;

    QPlainTextEdit* PCIMemo() const;
    QPushButton* CloseButton() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void ArrangeControls();

    // The window's controls live in the library alone, so that a later release can change them
    // without rebuilding the templates that use the supporter.
    const std::unique_ptr<TPCIFormPrivate> d;
};
