#include "template.h"

#include <SetupCtrls/SetupCtrls.h>
#include <SetupCtrls/SetupSupport.h>

#include <QCloseEvent>
#include <QFile>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    // The photograph is painted over a white client area, as on every card of the family.
    QPalette white = ClientArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    ClientArea->setPalette(white);
    ClientArea->setAutoFillBackground(true);
    // The board's First and Menu and each spot's RadioPanel are names in the layout.
    TLayoutReferences::Resolve(this);
    CreateSupporter();
    ConnectHandlers();
    LoadBoardPicture();
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateSupporter() {
    SetSup = new TSetupSupporter(this);
    SetSup->setObjectName(QStringLiteral("SetSup"));
    SetSup->SetCompanyName(QStringLiteral("NORVALE"));
    SetSup->SetCardNameA(QStringLiteral("TK-2216"));
    SetSup->SetCardNameB(QStringLiteral("TK-2216"));
    SetSup->SetCallHow(QStringLiteral("Monday through Friday, 8:00 AM to 5:00 PM Central Time, at "
                                      "(800) 555-0142"));
    SetSup->SetChannels(0);
    SetSup->SetChangeButtons(true);
    // The Help window greets the user once the window is up and nothing else is pending.
    TSetupSupporter* supporter = SetSup;
    TApplication::Instance()->SetOnIdle(
        [supporter](TApplication* sender) { supporter->AppIdle(sender); });
}

void TMainForm::ConnectHandlers() {
    TMenuItemClick::Bind(Exit1, [this](QObject*) { close(); });
    TMenuItemClick::Bind(HowToUse1, [this](QObject*) { ShowIfHidden(SetSup->HelpForm()); });
    TMenuItemClick::Bind(TechnicalSupport1, [this](QObject*) { ShowIfHidden(SetSup->TechForm()); });
}

void TMainForm::LoadBoardPicture() {
    QFile photograph(BoardImage1->PictureSource());
    photograph.open(QIODevice::ReadOnly);
    try {
        TPicture picture;
        picture.LoadFromJpeg(photograph.readAll());
        BoardImage1->SetPicture(&picture);
    } catch (const std::exception& error) {
        TApplication::Instance()->ShowException(
            tr("The card photograph cannot be shown: %1").arg(QString::fromUtf8(error.what())));
    }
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
