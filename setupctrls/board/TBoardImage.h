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
class TSpotGroups;
class TComponentIndex;

class QPainter;

#include "TBoardHighlight.h"
#include <QMenuBar>

/// \file
/// The board picture: the card photograph that carries the spots.

/// The panel that shows the card photograph and carries the highlight spots as its children.
///
/// It centres itself on its window at every paint (CenterOnForm) and remembers where it was laid
/// out, so that popups can be put where their option panels were designed. The photograph comes
/// from the layout: Picture names a JPEG file or resource (for instance ":/board.jpg"), which is
/// decoded as the layout assigns it; a template needs no code for it. First and Menu are stored
/// in a layout by the components' names and resolved by TLayoutReferences::Resolve().
class SETUPCTRLS_EXPORT TBoardImage : public QWidget, public TComponentState {
    Q_OBJECT
    /// The spot the guided walk opens first (the Help window's Start button), by component name.
    Q_PROPERTY(QString First READ FirstName WRITE setFirst NOTIFY FirstChanged)
    /// The main menu bar the spots add their menus to, by component name.
    Q_PROPERTY(QString Menu READ MenuName WRITE setMenu NOTIFY MenuChanged)
    /// Whether the panel centres itself on its window at every paint; true by default.
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE setCenterOnForm NOTIFY CenterOnFormChanged)
    /// Whether a stretched picture keeps its proportions; true by default.
    Q_PROPERTY(bool Scale READ Scale WRITE setScale NOTIFY ScaleChanged)
    /// Whether the panel takes the picture's size; true by default.
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize NOTIFY AutoSizeChanged)
    /// Whether a picture smaller than the panel is centred in it.
    Q_PROPERTY(bool Center READ Center WRITE setCenter NOTIFY CenterChanged)
    /// Whether the picture is drawn at the panel's size.
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch NOTIFY StretchChanged)
    /// Whether the picture's background shows what lies beneath the panel.
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent NOTIFY TransparentChanged)
    /// The JPEG file or resource of the photograph, as the layout names it.
    Q_PROPERTY(QString Picture READ PictureSource WRITE setPicture NOTIFY PictureChanged)

public:
    /// An empty panel of 105 x 105 pixels; makes the setup controls known to screen readers.
    explicit TBoardImage(QWidget* parent = nullptr);
    ~TBoardImage() override;

    /// The spot the guided walk opens first; none until the references are resolved.
    TBoardHighlight* First() const;
    /// The main menu bar the spots add their menus to; none until the references are resolved.
    QMenuBar* Menu() const;
    /// Refers to the main menu bar itself.
    void setMenu(QMenuBar* value);
    /// First's component name: as the layout wrote it until resolved, then the spot's.
    QString FirstName() const;
    /// Names the first spot; resolved by ResolveReferences(), in Designer at once.
    void setFirst(const QString& value);
    /// Menu's component name: as the layout wrote it until resolved, then the menu bar's.
    QString MenuName() const;
    /// Names the main menu bar; resolved by ResolveReferences(), in Designer at once.
    void setMenu(const QString& value);
    /// Resolves First and Menu by name on the panel's form. A name that names no component of
    /// the right class is reported with qWarning and kept.
    void ResolveReferences();
    /// Whether the panel centres itself on its window.
    bool CenterOnForm() const;
    /// Sets CenterOnForm; it acts at the next paint.
    void setCenterOnForm(bool value);
    /// Whether a stretched picture keeps its proportions.
    bool Scale() const;
    /// Sets Scale; repaints.
    void setScale(bool value);
    /// Whether the panel takes the picture's size.
    bool AutoSize() const;
    /// Sets AutoSize; on, the panel takes the picture's size at once.
    void setAutoSize(bool value);
    /// Whether a smaller picture is centred.
    bool Center() const;
    /// Sets Center; repaints.
    void setCenter(bool value);
    /// Whether the picture is drawn at the panel's size.
    bool Stretch() const;
    /// Sets Stretch; repaints.
    void setStretch(bool value);
    /// Whether the picture's background is transparent.
    bool Transparent() const;
    /// Sets Transparent; repaints.
    void setTransparent(bool value);

    /// The decoded photograph.
    TPicture* Picture() const;
    /// The file or resource the layout names as the picture.
    QString PictureSource() const;
    /// Names the photograph, a JPEG file or resource, and decodes it at once (in Designer too).
    /// At run time a file that cannot be read or decoded is reported through the application's
    /// standard error box (TApplication::ShowException) with the panel's name, and the panel
    /// shows no picture. On a screen of more than one device pixel per pixel the same name with
    /// "@2x" before its extension, where it exists, is decoded too and becomes LargePicture; a
    /// damaged one is left out without a word.
    void setPicture(const QString& value);
    /// Copies the given picture into the panel's own; none clears it.
    void setPicture(const TPicture* value);
    /// The same photograph drawn at a larger size, for screens with more than one device pixel
    /// per layout pixel: there it is drawn in place of Picture at the screen's own resolution.
    /// Picture alone sets the panel's size and everything else; at one device pixel per pixel
    /// this is never drawn.
    TPicture* LargePicture() const;
    /// Copies the given picture into LargePicture; none clears it.
    void setLargePicture(const TPicture* value);

    /// The panel's place has been recorded at its first paint, before any centring.
    bool DesignPosSaved() const;
    /// Where the panel was laid out, left edge in its parent.
    int DesignLeft() const;
    /// Where the panel was laid out, top edge in its parent.
    int DesignTop() const;
    /// The picture's height over its width.
    double Aspect() const;
    /// The background need not be cleared: the picture covers the whole panel.
    bool Opaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }

    /// Where the picture is drawn, in the panel's coordinates.
    QRect DrawRect() const;
    /// Adjusts a proposed size to the picture's; true in every case.
    bool CanAutoSize(int& newWidth, int& newHeight) const;
    /// Paints what the panel itself shows (its picture, not its spots) within area, given in the
    /// panel's coordinates, into target, at target's device pixel ratio.
    void PaintPictureInto(QImage& target, const QRect& area) const;
    /// The picture drawn at the given device pixel ratio into DrawRect, in device pixels; a null
    /// image where Picture is drawn by the painter's own scaling.
    QImage SharpGraphic(qreal ratio) const;

signals:
    /// First changed.
    void FirstChanged();
    /// Menu changed.
    void MenuChanged();
    /// CenterOnForm changed.
    void CenterOnFormChanged(bool value);
    /// Scale changed.
    void ScaleChanged(bool value);
    /// AutoSize changed.
    void AutoSizeChanged(bool value);
    /// Center changed.
    void CenterChanged(bool value);
    /// Stretch changed.
    void StretchChanged(bool value);
    /// Transparent changed.
    void TransparentChanged(bool value);
    /// The picture's source changed.
    void PictureChanged(const QString& value);

protected:
    /// Records the designed place at the first paint, centres the panel on its window
    /// (CenterOnForm), then draws the picture. The first paint at run time also adds the menu
    /// item of every spot shown on the board, in the order the spots paint in, seen or not.
    void paintEvent(QPaintEvent* event) override;
    /// The Help window's Start button delivers its tour message here: the First spot is entered,
    /// clicked and left, so its popup opens pinned.
    bool event(QEvent* event) override;
    /// Follows the window's frame, which the centring measures.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Keeps the picture's size while AutoSize is on.
    void resizeEvent(QResizeEvent* event) override;
    void DesigningChanged() override { update(); }

private:
    // A reference named anew lets go of its component; a designer resolves the name at once.
    template <class T> bool SetReferenceName(TNamedReference<T>& reference, const QString& value);
    void RecordDesignPlace();
    void WatchWindow();
    void PaintDesignOutline(QPainter& painter) const;
    void HoldAutoSize();
    void LoadDesignPicture();
    void LoadRunTimePicture();
    void LoadLargePicture();
    void ReportPictureError(const QString& error);
    void ReportUnresolvedReferences() const;
    void PictureUpdated();
    void LargePictureUpdated();
    void DrawPicture(QPainter& painter) const;
    bool CenterInParent();
    void StartTour();
    QSize ParentOuterSize() const;

    // Once at the first run-time paint: every spot shown on the board gets its menu item, in
    // the order the spots paint in, whether or not it lies in the part of the board that shows.
    void SetUpSpotMenus();
    // Once after the first run-time paint: the spots' looks that frame did not show.
    void MakeSpotLooksAfterThisFrame();
    // A spot was shown: while the board itself is being shown its show event links the spots'
    // tab order once (true); on a board already shown the spot links it itself (false).
    bool DeferSpotTabOrder();
    // The spots by group and by linked panel, for the spots' hovers and links.
    TSpotGroups& SpotGroups() const;
    // Follows a spot's place among the children and its standing as a window; keeps the
    // window's activation from it. True when the event is kept.
    bool FilterSpotEvent(QObject* watched, QEvent* event);
    // ResolveReferences() with the names of the form looked up in `components`.
    void ResolveReferencesIn(const TComponentIndex& components);
    // Resolves a whole layout's links with one index of its components.
    friend class TLayoutReferences;
    // Links the spots' tab order once for all of them when the board is shown.
    friend class TBoardHighlight;

    // What only the panel itself reads and writes, kept out of this header so that it can change
    // without rebuilding the templates that use the panel.
    const std::unique_ptr<TBoardImagePrivate> d;
};
