#include "TApplication.h"
#include "template.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TMainForm mainForm;
    application.SetMainForm(&mainForm);
    mainForm.showMaximized();
    return application.exec();
}
