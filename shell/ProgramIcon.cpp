/*
 * Puts one icon on the main window and, when it has one, its supporter.
 */
#include "ProgramIcon.h"

#include "template.h"

#include <SetupCtrls/TSetupSupporter.h>

#include <QIcon>

void SetProgramIcon(TMainForm* form, const QIcon& icon) {
    form->setWindowIcon(icon);
    if (form->SetSup)
        form->SetSup->setWindowIcon(icon);
}
