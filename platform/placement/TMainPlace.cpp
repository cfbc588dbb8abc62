/*
 * Describes where the main window stands: its outer corner and the monitor that shows most of it,
 * with that monitor's work area. Of gathers the screens from Qt and hands them with the window's
 * outer rectangle to From, which picks the monitor by overlapping area. KeptOn and KeptOnWorkArea
 * then shift other windows' corners onto a work area without changing their sizes.
 */
#include "TMainPlace.h"

#include "TWorkAreas.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace {
// Start is tested first and only one edge is corrected. On an area from 0 to 1920, a length of 400
// at 1800 moves to 1520, while a length of 2000 at 0 moves to -80.
int KeptWithin(int start, int length, int areaStart, int areaLength) {
    if (start < areaStart)
        return areaStart;
    if (start + length > areaStart + areaLength)
        return areaStart + areaLength - length;
    return start;
}

qint64 Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}
} // namespace

TMainPlace TMainPlace::From(const QRect& mainOuter, const QList<TMonitor>& monitors, int fallback) {
    TMainPlace place;
    place.Origin = mainOuter.topLeft();
    qint64 most = 0;
    int chosen = fallback;
    for (int i = 0; i < monitors.size(); ++i) {
        // The first of two monitors that show equally much wins, so the choice does not flicker.
        const qint64 shown = Area(monitors.at(i).Geometry.intersected(mainOuter));
        if (shown > most) {
            most = shown;
            chosen = i;
        }
    }
    // With no overlap and a fallback such as -1, Monitor keeps its empty rectangles, which KeptOn
    // takes as no screen.
    if (chosen >= 0 && chosen < monitors.size())
        place.Monitor = monitors.at(chosen);
    return place;
}

TMainPlace TMainPlace::Of(const QWidget* mainForm) {
    QList<TMonitor> monitors;
    int primary = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QList<QRect> workAreas = TWorkAreas::Of(screens);
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i) == QGuiApplication::primaryScreen())
            primary = i;
        monitors.append({screens.at(i)->geometry(), workAreas.at(i)});
    }
    if (!mainForm) {
        // An empty rectangle overlaps no monitor, so the primary one is taken as the fallback.
        TMainPlace place = From(QRect(), monitors, primary);
        place.Origin = QPoint(0, 0);
        return place;
    }
    return From(OuterOf(mainForm), monitors, primary);
}

QRect TMainPlace::OuterOf(const QWidget* mainForm) {
    if (!mainForm->isVisible())
        return mainForm->frameGeometry();
    return OuterRect(mainForm, FrameOf(mainForm));
}

QWidget* TMainPlace::ClientAreaOf(const QWidget* mainForm) {
    const auto* mainWindow = qobject_cast<const QMainWindow*>(mainForm);
    if (mainWindow && mainWindow->centralWidget())
        return mainWindow->centralWidget();
    // The window's own controls, which the caller may change as it may the window's.
    return const_cast<QWidget*>(mainForm);
}

QPoint TMainPlace::KeptOn(const QRect& outer, const QRect& area) {
    // Without a screen there is nothing to keep the window on.
    if (area.isEmpty())
        return outer.topLeft();
    return QPoint(KeptWithin(outer.x(), outer.width(), area.x(), area.width()),
                  KeptWithin(outer.y(), outer.height(), area.y(), area.height()));
}

QPoint TMainPlace::KeptOnWorkArea(const QRect& outer) const {
    return KeptOn(outer, Monitor.WorkArea);
}
