#pragma once

#include "setupctrls_export.h"

#include <QByteArray>
#include <QStringList>

/// \file
/// The choice of the windowing platform, made before the application object exists.

/// The windowing platform the program starts on when the user chose none. Popups are placed by
/// the program, stay on top and close when the pointer leaves them: all of that needs windows
/// with global positions and a cursor position, which native Wayland denies a client. So with an
/// X display at hand (XWayland on a Wayland desktop) the program prefers X11 and falls back to
/// Wayland; a bare "xcb" would abort where no X display answers.
///
/// \param arguments the command line without the program's name; a `-platform` option in it is
///        the user's choice.
/// \param qpaPlatform the value of `QT_QPA_PLATFORM`; a non-empty one is the user's choice.
/// \param display the value of `DISPLAY`.
/// \return `"xcb;wayland"` when the user chose no platform and an X display is named; otherwise
///         empty, which leaves the choice to the user or to Qt.
SETUPCTRLS_EXPORT QByteArray ChosenPlatform(const QStringList& arguments,
                                            const QByteArray& qpaPlatform,
                                            const QByteArray& display);

/// Applies ChosenPlatform() to this process, before the application object is made.
///
/// Call it first thing in `main()` with `main`'s own arguments: it sets `QT_QPA_PLATFORM` for
/// Qt to read when the application object is made, and changes nothing where the user chose.
SETUPCTRLS_EXPORT void ChoosePlatform(int argc, char** argv);
