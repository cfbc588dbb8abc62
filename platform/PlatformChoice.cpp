/*
 * Gathers the arguments and two environment variables, lets ChosenPlatform() decide from these
 * alone, and writes QT_QPA_PLATFORM only if the answer is not empty.
 */
#include "PlatformChoice.h"

#include <QtGlobal>

namespace {
bool NamesPlatform(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            return true;
    }
    return false;
}
} // namespace

QByteArray ChosenPlatform(const QStringList& arguments, const QByteArray& qpaPlatform,
                          const QByteArray& display) {
    // qgetenv() returns an empty array for an unset variable, so unset and empty count alike here.
    if (NamesPlatform(arguments) || !qpaPlatform.isEmpty() || display.isEmpty())
        return QByteArray();
    return QByteArrayLiteral("xcb;wayland");
}

void ChoosePlatform(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QByteArray platform =
        ChosenPlatform(arguments, qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
