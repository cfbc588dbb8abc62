#include "ProgramIcon.h"
#include "TAfterFirstFrame.h" // the library's own; see template.cpp
#include "template.h"

#include <SetupCtrls/PlatformChoice.h>
#include <SetupCtrls/StandardStreams.h>
#include <SetupCtrls/TApplication.h>

#include <QDirIterator>
#include <QIcon>

namespace {

// Every size drawn for the icon theme, from the program's resources: the theme itself may be
// absent, and looking it up would walk its folders before the first frame.
QIcon ApplicationIcon() {
    QIcon icon;
    QDirIterator file(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (file.hasNext())
        icon.addFile(file.next());
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    IgnoreBrokenPipes();
    ChoosePlatform(argc, argv);
    TApplication application(argc, argv);
    // The card's own texts; the application object has installed Qt's and the setup controls'.
    TApplication::InstallTranslation(QStringLiteral("tk4108-settings"));
    // Lets the desktop match the program's windows with its menu entry and icon when installed.
    application.setDesktopFileName(QStringLiteral("com.norvale.TK4108Settings"));
    TMainForm mainForm;
    application.setMainForm(&mainForm);
    mainForm.showMaximized();
    // Decoding every size of the icon and handing them to the window system took a sixth of the
    // time to the first frame; the task bar shows the icon a moment after the window instead.
    new TAfterFirstFrame(&mainForm, [&mainForm] { SetProgramIcon(&mainForm, ApplicationIcon()); });
    return application.exec();
}
