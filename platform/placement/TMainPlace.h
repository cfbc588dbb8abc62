#pragma once

#include "setupctrls_export.h"

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

// Where the program's other windows go. The layout gives places relative to the main window's
// outer top-left corner, and every window is kept on the work area of the monitor that shows most
// of the main window: with the main window maximised on one monitor at the origin, that corner is
// the screen's origin and that work area the whole screen, whatever other monitors the user has.
struct SETUPCTRLS_TESTS_EXPORT TMainPlace {
    // A monitor's whole rectangle and the part of it that panels and docks leave to windows.
    struct TMonitor {
        QRect Geometry;
        QRect WorkArea;
    };

    // The main window's outer top-left corner.
    QPoint Origin;
    // The monitor that shows most of the main window.
    TMonitor Monitor;

    // For the running program's main window, where it is or is to be shown; for no main window,
    // the primary screen and its origin.
    static TMainPlace Of(const QWidget* mainForm);
    // The same from the main window's outer rectangle and the monitors; where no monitor shows
    // any of it, the one at `fallback` (the primary).
    static TMainPlace From(const QRect& mainOuter, const QList<TMonitor>& monitors, int fallback);
    // The main window's outer rectangle by the frame the window manager last told, where it tells
    // one: Qt's own measure may still be the one from before the window was maximised or moved to
    // another monitor. Corner and size of a place beside the main window come from this one.
    static QRect OuterOf(const QWidget* mainForm);

    // Where the main window keeps its controls: a main window's central widget, else the window
    // itself. Places beside the main window's client area and the search for its board start here.
    static QWidget* ClientAreaOf(const QWidget* mainForm);

    // The outer corner that keeps a window of `outer` on the work area: a left edge before the
    // area's goes to it, else a right edge beyond it is brought back, even if the left edge then
    // leaves the area because the window is wider; then the same for the top and the bottom.
    QPoint KeptOnWorkArea(const QRect& outer) const;
    static QPoint KeptOn(const QRect& outer, const QRect& area);
};
