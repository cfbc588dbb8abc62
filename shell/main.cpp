#include "PlatformChoice.h"
#include "TApplication.h"
#include "template.h"

#include <QIcon>

int main(int argc, char** argv) {
    ChoosePlatform(argc, argv);
    TApplication application(argc, argv);
    // Lets the desktop match the program's windows with its menu entry and icon when installed.
    application.setDesktopFileName(QStringLiteral("com.norvale.TK4108Settings"));
    application.setWindowIcon(QIcon::fromTheme(QStringLiteral("com.norvale.TK4108Settings")));
    TMainForm mainForm;
    application.SetMainForm(&mainForm);
    mainForm.showMaximized();
    return application.exec();
}
