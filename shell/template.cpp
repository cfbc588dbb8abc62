#include "template.h"

// Platform pieces the library keeps to itself; the program compiles its own copy of them where
// the library does not export them (platform_internals in platform/CMakeLists.txt).
#include "CaptionFit.h"
#include "TRestoredBounds.h"

#include <SetupCtrls/SetupCtrls.h>
#include <SetupCtrls/SetupSupport.h>

#include <QApplication>
#include <QCloseEvent>

static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    InitResources();
    setupUi(this);
    // The window's designed bounds, outer bounds: the size is the form's, the place the layout's
    // own RestoredPlace.
    new TRestoredBounds(this, QRect(FRestoredPlace, size()));
    // The client area is white; the photograph is painted over it.
    QPalette white = ClientArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    ClientArea->setPalette(white);
    ClientArea->setAutoFillBackground(true);
    KeepCaptionsUnclipped(FilterPanel);
    ResolveReferences();
    // The supporter hooks itself into the first idle moment, where it builds the Help window.
    CreateSupporter();
    ConnectHandlers();
}

TMainForm::~TMainForm() = default;

void TMainForm::ResolveReferences() {
    // First, Menu and RadioPanel come from the layout, by name.
    TLayoutReferences::Resolve(this);
}

void TMainForm::CreateSupporter() {
    SetSup = new TSetupSupporter(this);
    SetSup->setObjectName(QStringLiteral("SetSup"));
    SetSup->setCompanyName(QStringLiteral("NORVALE"));
    SetSup->setCardNameA(QStringLiteral("TK-4108"));
    SetSup->setCardNameB(QStringLiteral("TK-4208"));
    //: Stands in the Technical Support text after "You can call us": the support hours with
    //: their time zone, the word "at" and the telephone number.
    SetSup->setCallHow(
        tr("Monday through Friday, 8:00 AM to 5:00 PM Central Time, at (800) 555-0142"));
    SetSup->setChannels(0);
    SetSup->setChangeButtons(true);
}

void TMainForm::ConnectHandlers() {
    // Bound as click actions, so a walk through the menus can run them in a spot's name too.
    TMenuItemClick::Bind(Exit2, [this](QObject* sender) { Exit2Click(sender); });
    TMenuItemClick::Bind(Howtousethisprogram1,
                         [this](QObject* sender) { Howtousethisprogram1Click(sender); });
    TMenuItemClick::Bind(TechnicalSupport1,
                         [this](QObject* sender) { TechnicalSupport1Click(sender); });
    // A check box's click event is its state change, whether the user or the program made it.
    // Connected in the name of its jumper, the check box tells screen readers which jumper it
    // sets (the receivers of a check box's toggled signal are what it controls).
    const QList<TCheckBox*> checks = FilterChecks();
    const QList<TTwoJumper*> jumpers = Jumpers();
    for (int k = 0; k < checks.size(); ++k) {
        TCheckBox* check = checks[k];
        connect(check, &QCheckBox::toggled, jumpers[k],
                [this, check] { FilterCheck0Click(check); });
    }
    for (int k = 0; k < jumpers.size(); ++k) {
        TTwoJumper* jumper = jumpers[k];
        connect(jumper, &TTwoJumper::clicked, this, [this, jumper] { jumper0Click(jumper); });
        // Named after the card's silk-screen, which is what a user holding the card reads.
        //: A drawn jumper's name for screen readers; FLT%1 is printed on the card as it stands.
        jumpers[k]->setAccessibleName(tr("Jumper FLT%1").arg(k));
    }
}

QList<TCheckBox*> TMainForm::FilterChecks() const {
    return {FilterCheck0, FilterCheck1, FilterCheck2, FilterCheck3,
            FilterCheck4, FilterCheck5, FilterCheck6, FilterCheck7};
}

QList<TTwoJumper*> TMainForm::Jumpers() const {
    return {jumper0, jumper1, jumper2, jumper3, jumper4, jumper5, jumper6, jumper7};
}

void TMainForm::Exit2Click(QObject*) {
    close();
}

void TMainForm::ShowIfHidden(QWidget* window) {
    // A window already on screen stays as it is; a hidden one shows again where it was.
    if (window && !window->isVisible())
        window->show();
}

void TMainForm::Howtousethisprogram1Click(QObject*) {
    ShowIfHidden(SetSup->HelpForm());
}

void TMainForm::TechnicalSupport1Click(QObject*) {
    ShowIfHidden(SetSup->TechForm());
}

void TMainForm::DisplayClick(QObject*) {
    ShowIfHidden(SetSup->PCIForm());
}

void TMainForm::FilterCheck0Click(QObject*) {
    const QList<TCheckBox*> checks = FilterChecks();
    const QList<TTwoJumper*> jumpers = Jumpers();
    for (int k = 0; k < 8; ++k)
        jumpers[k]->setClosed(checks[k]->isChecked());
}

void TMainForm::jumper0Click(QObject*) {
    const QList<TCheckBox*> checks = FilterChecks();
    const QList<TTwoJumper*> jumpers = Jumpers();
    // A changed check box runs FilterCheck0Click at once, nested inside this loop.
    for (int k = 0; k < 8; ++k)
        checks[k]->setChecked(jumpers[k]->Closed());
}

void TMainForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever other windows are still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}
