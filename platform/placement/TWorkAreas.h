#pragma once

#include "setupctrls_export.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

#include <cstdint>

class QScreen;

// The part of each monitor that panels and docks leave to windows. On X11 with several monitors
// the toolkit offers the whole monitor: the desktop's one work area rectangle cannot say which
// monitor a panel stands on. So the space the panels reserve (their struts) is read from the X
// server, kept until a panel or the list of windows changes, and cut from the monitors the way
// window managers do. Without X11 the toolkit's available geometry is the answer.
class SETUPCTRLS_TESTS_EXPORT TWorkAreas : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // What a window reserves along the X screen's edges (_NET_WM_STRUT_PARTIAL): the width of each
    // edge's band, measured from the root window's edge, and the first and last pixel along that
    // edge the band spans.
    struct TStrut {
        int Left = 0, Right = 0, Top = 0, Bottom = 0;
        int LeftStartY = 0, LeftEndY = -1, RightStartY = 0, RightEndY = -1;
        int TopStartX = 0, TopEndX = -1, BottomStartX = 0, BottomEndX = -1;
    };

    // The strut of a property's values: the twelve of _NET_WM_STRUT_PARTIAL, or the four of
    // _NET_WM_STRUT, whose bands span their whole edge of a root window of `root`. None for any
    // other count.
    static TStrut StrutOf(const QList<std::uint32_t>& values, const QSize& root);

    // Each monitor (in root window pixels) less the bands of the struts that overlap it, each band
    // cut from the edge it belongs to. A band reaches only as far as its width from the root
    // window's edge: a panel along an edge between two monitors reserves all the root window
    // holds up to it. A window whose bands would leave nothing of a monitor is not counted there:
    // windows must go somewhere.
    static QList<QRect> FreeAreas(const QSize& root, const QList<QRect>& monitors,
                                  const QList<TStrut>& struts);

    // The free area of each screen, in the order given, in device-independent pixels: within the
    // screen's available geometry, less what the panels on X11 reserve there.
    static QList<QRect> Of(const QList<QScreen*>& screens);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Kept on the application, which owns the X connection the struts are read from.
    explicit TWorkAreas(QObject* application);
    ~TWorkAreas() override;
    static TWorkAreas* OnApplication();

    QList<QRect> FreeNativeAreas(const QList<QRect>& monitors);
    void ReadStruts();
    bool Watched(std::uint32_t window) const;
    // Makes the struts read again at the next question when `changed`.
    void Forget(bool changed);

    bool FRead = false;
    QSize FRoot;
    QList<QRect> FMonitors;
    QList<TStrut> FStruts;
    // The windows whose struts count, and the root: a change of their properties or mapping
    // makes the struts read again.
    QList<std::uint32_t> FWatched;
    std::uint32_t FRootWindow = 0;
    std::uint32_t FClientList = 0, FWorkArea = 0, FStrut = 0, FStrutPartial = 0;
};
