#pragma once

#include "setupctrls_export.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class TFramedPlacement;

// Opens a window that has no place of its own where the user looks: the first time it is shown,
// its outer corner goes to the top-left of the main window's client area, just under the menu
// bar, kept on the work area of the main window's monitor. Left to itself, a window manager puts
// such a window at the screen's corner, over the main window's menus, or on another monitor.
// Afterwards the window is shown again where it was last.
class SETUPCTRLS_TESTS_EXPORT TBesideMainForm : public QObject {
    Q_OBJECT

public:
    // Owned by the window; to be made before the window is first shown.
    explicit TBesideMainForm(QWidget* window);

    // Where the client area of the main window begins on the screen; none without a main window.
    static QPoint MainClientCorner(const QWidget* mainForm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void PlaceOnDevicePixels(const QWidget* mainForm);

    QPointer<QWidget> FWindow;
    TFramedPlacement* FPlacement;
    bool FPlaced = false;
};
