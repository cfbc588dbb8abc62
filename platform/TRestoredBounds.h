#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QWidget;

// A window's designed bounds are outer bounds, frame and caption included, and they are where
// the window goes when it is not maximised. A window that opens maximised is placed by the window
// manager only after it is on screen, when nothing tells the window manager what the restored
// bounds should be; so they are applied the first time the user restores the window, once the
// window manager has done its own restoring.
class TRestoredBounds : public QObject {
    Q_OBJECT

public:
    // Owned by the window.
    TRestoredBounds(QWidget* window, const QRect& outerBounds);

    QRect OuterBounds() const { return FBounds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QPointer<QWidget> FWindow;
    QRect FBounds;
    bool FApplied = false;
    QTimer FSettle;
};
