#pragma once

class QIcon;
class TMainForm;

// Gives the program's icon, every size of it, to the windows that stay for the whole run: the
// main window and the supporter's windows. Not to the application as a whole: Qt would hand every
// size to every new window first, popups too, which carry only the small sizes of their main
// window's icon.
void SetProgramIcon(TMainForm* form, const QIcon& icon);
