#pragma once

#include "setupctrls_export.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <climits>

class QScreen;
class QWidget;
struct TMainPlace;

// Keeps a window of the program beside what it belongs to: the main window's outer corner, or a
// control in the main window (a popup belongs to its spot). The window keeps its client area's
// offset from that place, the one it was given or the one the user moved it to, and is kept on
// the work area of the main window's monitor:
// - hidden, it takes the offset along when shown again, wherever the main window went meanwhile;
// - shown, a window that follows a control comes along at once as the main window is moved,
//   restored, maximised or framed anew; the other windows stay where the user sees them;
// - a monitor that goes away, changes its size or its density brings every window that stood on
//   it back onto the main window's monitor.
// The user's moves count, and the program's; the window manager's own, as monitors change, do not.
// Kept on the work area and not moved by the user since, the window goes on from where it would
// have stood, so that it is beside what it follows again once there is room. Owned by the window.
class SETUPCTRLS_TESTS_EXPORT TWindowFollower : public QObject {
    Q_OBJECT

public:
    // What a monitor was, as far as the places of windows on it go.
    struct TMonitorState {
        const void* Id = nullptr;
        QRect Geometry;
        qreal Density = 0;
    };

    explicit TWindowFollower(QWidget* window);

    // The control the window stands beside, which it follows also while shown, instead of the
    // main window's outer corner.
    void SetFollowed(QWidget* control);

    // The client corner for a window of `client` size whose client area would stand at `anchor`
    // plus `offset`, with `frame` around it, kept on the main window's monitor's work area.
    static QPoint FollowedClient(const QPoint& anchor, const QPoint& offset, const QSize& client,
                                 const QMargins& frame, const TMainPlace& main);
    // The former rectangles of the monitors that went away, or changed size or density.
    static QList<QRect> ChangedMonitors(const QList<TMonitorState>& before,
                                        const QList<TMonitorState>& after);
    // Whether the monitor that showed most of `outer` among `before` is one of `changed`.
    static bool StoodOn(const QRect& outer, const QList<QRect>& before,
                        const QList<QRect>& changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MainForm() const;
    QPoint Anchor(const QWidget* mainForm, const QPoint& origin) const;
    bool AnchorNow(QPoint* anchor) const;
    QPoint AnchorKnown(const QWidget* mainForm) const;
    QMargins Frame() const;
    void NoteToldFrame();
    void NoteMove();
    void NoteHidden();
    void ShownAgain();
    void Follow();
    void FollowSoon();
    void WatchMainForm();
    void WatchWindowHandle();
    void WatchScreen(QScreen* screen);
    void MonitorsChangedSoon();
    void MonitorsChanged();
    static QList<TMonitorState> MonitorsNow();

    QWidget* FWindow;
    QPointer<QWidget> FFollowed;
    QPointer<QWidget> FWatchedMainForm;
    // The client area's offset from the anchor, where the window would stand.
    bool FHasOffset = false;
    QPoint FOffset;
    // Where the last placement would have put the client area, and where it did put it.
    QPoint FWouldBe;
    QPoint FPlacedClient{INT_MIN, INT_MIN};
    QPoint FPlacedOffset;
    // The anchor as the window was hidden; a monitor change meanwhile asks for a new place.
    bool FHidden = false;
    QPoint FKnownAnchorWhenHidden;
    bool FStranded = false;
    // The frame the window manager last told while the window was shown: some take it off a
    // window they no longer show.
    QMargins FToldFrame;
    bool FToldFrameKnown = false;
    bool FFollowPending = false;
    bool FMonitorsPending = false;
    QList<TMonitorState> FMonitors;
    // How long after a change of the monitors the window manager's moves are taken for its own.
    static constexpr int MonitorsSettleMs = 2000;
    QTimer FMonitorsSettling;
};
