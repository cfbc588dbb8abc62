#include "template.h"

#include <SetupCtrls/SetupCtrls.h>
#include <SetupCtrls/SetupSupport.h>

#include <QCloseEvent>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    // The photograph is painted over a white client area, as on every card of the family.
    QPalette white = ClientArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    ClientArea->setPalette(white);
    ClientArea->setAutoFillBackground(true);
    // The board's First and Menu and each spot's RadioPanel are names in the layout.
    TLayoutReferences::Resolve(this);
    // The photograph comes from the layout's Picture, and the supporter greets the user with
    // the Help window by itself.
    CreateSupporter();
    ConnectHandlers();
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateSupporter() {
    SetSup = new TSetupSupporter(this);
    SetSup->setObjectName(QStringLiteral("SetSup"));
    SetSup->setCompanyName(QStringLiteral("NORVALE"));
    SetSup->setCardNameA(QStringLiteral("TK-2216"));
    SetSup->setCardNameB(QStringLiteral("TK-2216"));
    SetSup->setCallHow(QStringLiteral("Monday through Friday, 8:00 AM to 5:00 PM Central Time, at "
                                      "(800) 555-0142"));
    SetSup->setChangeButtons(true);
}

void TMainForm::ConnectHandlers() {
    TMenuItemClick::Bind(Exit1, [this](QObject*) { close(); });
    TMenuItemClick::Bind(HowToUse1, [this](QObject*) { ShowIfHidden(SetSup->HelpForm()); });
    TMenuItemClick::Bind(TechnicalSupport1, [this](QObject*) { ShowIfHidden(SetSup->TechForm()); });
    // The power light's jumper and check box follow each other through the layout's own
    // connections, made in Designer; no handler is needed here.
    ConnectCalibration();
}

// The input offset is measured on the installed card: each step asks for every channel's reading
// and writes it into the display; the button starts a run, reads Stop while it runs and Start
// again after it.
void TMainForm::ConnectCalibration() {
    SetSup->setChannels(4);
    SetSup->AddCalibEntry(TCalibEntry::FromVariables(&OffsetDisplay, &OffsetButton));
    SetSup->setOnGetCalibString([](QObject*, std::uint8_t channel, bool& itsAllBad) {
        // This made-up card answers a steady offset; a real one is read through its driver.
        itsAllBad = false;
        return tr("%1 mV").arg(channel * 10);
    });
    connect(OffsetButton, &QPushButton::clicked, SetSup, &TSetupSupporter::StartCalibration);
    connect(SetSup, &TSetupSupporter::startButtonClicked, SetSup,
            &TSetupSupporter::StartCalibration);
    connect(SetSup, &TSetupSupporter::stopButtonClicked, SetSup, &TSetupSupporter::StopCalibration);
}

void TMainForm::ShowIfHidden(QWidget* window) {
    if (window && !window->isVisible())
        window->show();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever popups or help windows are still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}
