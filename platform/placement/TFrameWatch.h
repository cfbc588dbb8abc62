#pragma once

#include "setupctrls_export.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>

class QWidget;

// Tells when the window manager has told a window's frame, and whenever the frame changes. On X11
// the frame is known only once the window manager has set _NET_FRAME_EXTENTS, some time after
// the window was mapped; whatever was arranged on outer sizes before that was arranged on a
// guess. Elsewhere the frame is known once the window has been exposed.
class SETUPCTRLS_TESTS_EXPORT TFrameWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Watches `window` (a top-level widget) for as long as both live; owned by the window.
    explicit TFrameWatch(QWidget* window);
    ~TFrameWatch() override;

    // Whether the window manager has told the frame yet.
    bool Known() const { return FKnown; }
    // The frame told, or until then the frame of `sameManager`, a shown window decorated by the
    // same window manager and so the best estimate; none if there is no such window.
    QMargins MarginsOr(const QWidget* sameManager) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void FrameChanged(const QMargins& margins);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckSoon();
    void Check();
    void WatchWindowHandle();

    QPointer<QWidget> FWindow;
    // _NET_FRAME_EXTENTS where the windows are X11's, else none (0).
    quint32 FExtentsAtom = 0;
    QMargins FMargins;
    bool FKnown = false;
    bool FCheckPending = false;
};
