#pragma once

#include "setupctrls_export.h"

#include "TComponentState.h"
#include "TNamedReference.h"
#include "TPicture.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class TBoardImagePrivate;

class QPainter;

#include "TBoardHighlight.h"
#include <QMenuBar>

// The panel that shows the card photograph and carries the highlight spots as its children.
// It centres itself on its window at every paint and remembers where it was laid out, so that
// popups can be put where their option panels were designed.
// First and Menu are stored in a layout by the components' names and resolved once the layout
// is built (TLayoutReferences).
class SETUPCTRLS_EXPORT TBoardImage : public QWidget, public TComponentState {
    Q_OBJECT
    Q_PROPERTY(QString First READ FirstName WRITE SetFirstName)
    Q_PROPERTY(QString Menu READ MenuName WRITE SetMenuName)
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE SetCenterOnForm)
    Q_PROPERTY(bool Scale READ Scale WRITE SetScale)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString Picture READ PictureSource WRITE SetPictureSource)

public:
    explicit TBoardImage(QWidget* parent = nullptr);
    ~TBoardImage() override;

    TBoardHighlight* First() const;
    QMenuBar* Menu() const;
    void SetMenu(QMenuBar* value);
    // The references by component name, as a layout stores them. A name is kept until the
    // layout's references are resolved; in a designer it is resolved at once.
    QString FirstName() const;
    void SetFirstName(const QString& value);
    QString MenuName() const;
    void SetMenuName(const QString& value);
    void ResolveReferences();
    bool CenterOnForm() const;
    void SetCenterOnForm(bool value);
    bool Scale() const;
    void SetScale(bool value);
    bool AutoSize() const;
    void SetAutoSize(bool value);
    bool Center() const;
    void SetCenter(bool value);
    bool Stretch() const;
    void SetStretch(bool value);
    bool Transparent() const;
    void SetTransparent(bool value);

    TPicture* Picture() const;
    // The file or resource the layout names as the picture, a JPEG. In a designer it is decoded
    // at once; at run time the template decodes it, so that a damaged photograph is reported.
    QString PictureSource() const;
    void SetPictureSource(const QString& value);
    // Copies the given picture into the panel's own.
    void SetPicture(const TPicture* value);
    // The same photograph drawn at a larger size, for screens with more than one device pixel per
    // layout pixel: there it is drawn in place of Picture at the screen's own resolution. Picture
    // alone sets the panel's size and everything else; at one device pixel per pixel this is
    // never drawn.
    TPicture* LargePicture() const;
    void SetLargePicture(const TPicture* value);

    // Where the panel was laid out, recorded at its first paint before any centring.
    bool DesignPosSaved() const;
    int DesignLeft() const;
    int DesignTop() const;
    double Aspect() const;
    // The background need not be cleared: the picture covers the whole panel.
    bool Opaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }

    QRect DrawRect() const;
    // Adjusts a proposed size to the picture's; true in every case.
    bool CanAutoSize(int& newWidth, int& newHeight) const;
    // Paints what the panel itself shows (its picture, not its spots) within area, given in the
    // panel's coordinates, into target, at target's device pixel ratio.
    void PaintPictureInto(QImage& target, const QRect& area) const;
    // The picture drawn at the given device pixel ratio into DrawRect, in device pixels; a null
    // image where Picture is drawn by the painter's own scaling.
    QImage SharpGraphic(qreal ratio) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void DesigningChanged() override { update(); }

private:
    // A reference named anew lets go of its component; a designer resolves the name at once.
    template <class T> void SetReferenceName(TNamedReference<T>& reference, const QString& value);
    void RecordDesignPlace();
    void WatchWindow();
    void PaintDesignOutline(QPainter& painter) const;
    void HoldAutoSize();
    void LoadDesignPicture();
    void PictureUpdated();
    void LargePictureUpdated();
    void DrawPicture(QPainter& painter) const;
    bool CenterInParent();
    void StartTour();
    QSize ParentOuterSize() const;

    // What only the panel itself reads and writes, kept out of this header so that it can change
    // without rebuilding the templates that use the panel.
    const std::unique_ptr<TBoardImagePrivate> d;
};
