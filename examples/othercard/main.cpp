#include "template.h"

#include <SetupCtrls/PlatformChoice.h>
#include <SetupCtrls/StandardStreams.h>
#include <SetupCtrls/TApplication.h>

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    IgnoreBrokenPipes();
    // Popups are placed by the program and follow the pointer, which needs X11 (or XWayland).
    ChoosePlatform(argc, argv);
    TApplication application(argc, argv);
    TMainForm mainForm;
    application.setMainForm(&mainForm);
    mainForm.showMaximized();
    return application.exec();
}
