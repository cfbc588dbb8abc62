#include "ProgramIcon.h"

#include "TSetupSupporter.h"
#include "template.h"

#include <QIcon>

void SetProgramIcon(TMainForm* form, const QIcon& icon) {
    form->setWindowIcon(icon);
    if (form->SetSup)
        form->SetSup->setWindowIcon(icon);
}
