#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The Technical Support window: how to reach the maker, and a Close button that Esc presses.
// It stays on top, opens over the main window's client area, and closing it only hides it.
class TTechForm : public QWidget {
    Q_OBJECT

public:
    TTechForm(QWidget* owner, const QString& text);

    QPlainTextEdit* TechMemo() const { return FTechMemo; }
    QPushButton* CloseButton() const { return FCloseButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls(const QString& text);
    void ArrangeControls();

    QPlainTextEdit* FTechMemo = nullptr;
    QPushButton* FCloseButton = nullptr;
};
