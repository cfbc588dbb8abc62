#pragma once

#include "ui_template.h"

#include <QMainWindow>

class TSetupSupporter;

// The TK-4108 card template: lays the setup controls out for this card and holds its handlers.
// Designer names a layout's form class after its top-level object, "MainForm", so the generated
// class is Ui::MainForm and this class keeps its own name beside it.
class TMainForm : public QMainWindow, public Ui::MainForm {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    // Where the window goes, outer bounds, when the user restores it from maximised. Designer
    // keeps a form's own place at 0,0, so the layout carries the designed place in this property
    // (the size is the form's). Declared here, it is a real property of the window, not a dynamic
    // one, when the layout sets it.
    Q_PROPERTY(QPoint RestoredPlace READ RestoredPlace WRITE setRestoredPlace)

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    int Tag() const { return FTag; }
    void setTag(int value) { FTag = value; }
    QPoint RestoredPlace() const { return FRestoredPlace; }
    void setRestoredPlace(const QPoint& value) { FRestoredPlace = value; }

    TSetupSupporter* SetSup = nullptr;

    void Exit2Click(QObject* sender);
    void Howtousethisprogram1Click(QObject* sender);
    void TechnicalSupport1Click(QObject* sender);
    void DisplayClick(QObject* sender);
    void FilterCheck0Click(QObject* sender);
    void jumper0Click(QObject* sender);

    QList<TCheckBox*> FilterChecks() const;
    QList<TTwoJumper*> Jumpers() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ResolveReferences();
    void CreateSupporter();
    void ConnectHandlers();
    static void ShowIfHidden(QWidget* window);

    int FTag = 0;
    QPoint FRestoredPlace;
};
