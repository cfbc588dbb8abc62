#pragma once

#include "TPicture.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QPainter;

#include "TBoardHighlight.h"
#include <QMenuBar>

// The panel that shows the card photograph and carries the highlight spots as its children.
// It centres itself on its window at every paint and remembers where it was laid out, so that
// popups can be put where their option panels were designed.
class TBoardImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TBoardHighlight* First READ First WRITE SetFirst)
    Q_PROPERTY(QMenuBar* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE SetCenterOnForm)
    Q_PROPERTY(bool Scale READ Scale WRITE SetScale)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TBoardImage(QWidget* parent = nullptr);
    ~TBoardImage() override;

    TBoardHighlight* First() const { return FFirst; }
    void SetFirst(TBoardHighlight* value) { FFirst = value; }
    QMenuBar* Menu() const { return FMenu; }
    void SetMenu(QMenuBar* value) { FMenu = value; }
    bool CenterOnForm() const { return FCenterOnForm; }
    void SetCenterOnForm(bool value) { FCenterOnForm = value; }
    bool Scale() const { return FScale; }
    void SetScale(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    TPicture* Picture() const { return FPicture; }
    // Copies the given picture into the panel's own.
    void SetPicture(const TPicture* value);
    // The same photograph drawn at a larger size, for screens with more than one device pixel per
    // layout pixel: there it is drawn in place of Picture at the screen's own resolution. Picture
    // alone sets the panel's size and everything else; at one device pixel per pixel this is
    // never drawn.
    TPicture* LargePicture() const { return FLargePicture; }
    void SetLargePicture(const TPicture* value);

    // Where the panel was laid out, recorded at its first paint before any centring.
    bool DesignPosSaved() const { return FDesignPosSaved; }
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    double Aspect() const { return FAspect; }
    // The background need not be cleared: the picture covers the whole panel.
    bool Opaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }

    QRect DrawRect() const;
    // Paints what the panel itself shows (its picture, not its spots) within area, given in the
    // panel's coordinates, into target, at target's device pixel ratio.
    void PaintPictureInto(QImage& target, const QRect& area) const;
    // The picture drawn at the given device pixel ratio into DrawRect, in device pixels; a null
    // image where Picture is drawn by the painter's own scaling.
    QImage SharpGraphic(qreal ratio) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PictureUpdated();
    void LargePictureUpdated();
    void DrawPicture(QPainter& painter) const;
    bool CenterInParent();
    void StartTour();
    QSize ParentOuterSize() const;

    TPicture* FPicture;
    TPicture* FLargePicture;
    // The large picture brought to the device size it was last drawn at, when that differs from
    // its own: scaling it at every paint would cost more than the paint itself.
    mutable QImage FScaledLarge;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FPainting = false;
    double FAspect = 1.0;
    bool FScale = true;
    QPointer<QMenuBar> FMenu;
    bool FCenterOnForm = true;
    bool FDesignPosSaved = false;
    QPointer<TBoardHighlight> FFirst;
    int FDesignLeft = 0;
    int FDesignTop = 0;
    bool FAutoSize = true;
};
