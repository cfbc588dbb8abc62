#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The installed-cards window: one line per card the driver found, and a Close button that Esc
// presses. It stays on top and opens over the main window's client area, at the moment it is
// made; closing it by its frame only hides it.
class TPCIForm : public QWidget {
    Q_OBJECT

public:
    TPCIForm(QWidget* owner, const QString& caption);

    QPlainTextEdit* PCIMemo() const { return FPCIMemo; }
    QPushButton* CloseButton() const { return FCloseButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void ArrangeControls();

    QPlainTextEdit* FPCIMemo = nullptr;
    QPushButton* FCloseButton = nullptr;
};
