#pragma once

#include "ui_template.h"

#include <QMainWindow>

class TSetupSupporter;

// The TK-2216 card template: its photograph, its spots and its address jumpers. The jumper panel
// is one-of-many, so the setup controls keep exactly one address jumper closed without a handler.
// Designer names the layout's form class after its top-level object, hence Ui::MainForm.
class TMainForm : public QMainWindow, public Ui::MainForm {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    int Tag() const { return FTag; }
    void setTag(int value) { FTag = value; }

    TSetupSupporter* SetSup = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateSupporter();
    void ConnectHandlers();
    void ConnectCalibration();
    static void ShowIfHidden(QWidget* window);

    int FTag = 0;
};
