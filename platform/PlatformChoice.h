#pragma once

#include "setupctrls_export.h"

#include <QByteArray>
#include <QStringList>

// The windowing platform the program starts on when the user chose none. Popups are placed by
// the program, stay on top and close when the pointer leaves them: all of that needs windows
// with global positions and a cursor position, which native Wayland denies a client. So with an
// X display at hand (XWayland on a Wayland desktop) the program prefers X11 and falls back to
// Wayland; a bare "xcb" would abort where no X display answers.
SETUPCTRLS_EXPORT QByteArray ChosenPlatform(const QStringList& arguments,
                                            const QByteArray& qpaPlatform,
                                            const QByteArray& display);

// Applies ChosenPlatform() to this process, before the application object is made.
SETUPCTRLS_EXPORT void ChoosePlatform(int argc, char** argv);
