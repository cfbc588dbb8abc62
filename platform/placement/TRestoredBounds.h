#pragma once

#include "setupctrls_export.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include "TMainPlace.h"

class QWidget;

// A window's designed bounds are outer bounds, frame and caption included, and they are where
// the window goes when it is not maximised. A window that opens maximised is placed by the window
// manager only after it is on screen, when nothing tells the window manager what the restored
// bounds should be; so they are applied the first time the user restores the window, once the
// window manager has done its own restoring. They are taken relative to the monitor the window
// was maximised on, and kept on that monitor's work area: moved up and left, and shrunk only
// where larger than the work area, so that no edge of the window is out of reach.
class SETUPCTRLS_TESTS_EXPORT TRestoredBounds : public QObject {
    Q_OBJECT

public:
    // Owned by the window.
    TRestoredBounds(QWidget* window, const QRect& outerBounds);

    QRect OuterBounds() const { return FBounds; }

    // The outer bounds restored on a monitor of the given geometry and work area.
    static QRect OnMonitor(const QRect& bounds, const QRect& monitor, const QRect& workArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();
    void RememberMonitor();

    QPointer<QWidget> FWindow;
    QRect FBounds;
    bool FApplied = false;
    QTimer FSettle;
    // The monitor the window was last maximised on, and its work area.
    QRect FMonitor;
    QRect FWorkArea;
};
