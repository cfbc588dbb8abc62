#pragma once

#include "setupsupport_export.h"

#include <QString>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class TTechFormPrivate;

// The Technical Support window: how to reach the maker, and a Close button that Esc presses.
// It stays on top, opens over the main window's client area, and closing it only hides it.
class SETUPSUPPORT_EXPORT TTechForm : public QWidget {
    Q_OBJECT

public:
    TTechForm(QWidget* owner, const QString& text);
    ~TTechForm() override;

    QPlainTextEdit* TechMemo() const;
    QPushButton* CloseButton() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls(const QString& text);
    void ArrangeControls();

    // The window's controls live in the library alone, so that a later release can change them
    // without rebuilding the templates that use the supporter.
    const std::unique_ptr<TTechFormPrivate> d;
};
