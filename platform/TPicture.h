#pragma once

#include "setupctrls_export.h"

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <memory>

class TPicturePrivate;

/// \file
/// The picture a board shows.

/// A picture holding at most one graphic, with a change notification. The graphic kind matters
/// only for transparency: icons and metafiles keep their own.
///
/// A TBoardImage shows one; a template fills it through the board's `Picture` property or with
/// LoadFromJpeg(), and the board follows every Changed().
class SETUPCTRLS_EXPORT TPicture : public QObject {
    Q_OBJECT

public:
    /// The kind of graphic a picture holds: a bitmap (the default, for an image made in memory),
    /// a JPEG graphic (what LoadFromJpeg() gives), an icon or a metafile. A board sets the
    /// transparency of a bitmap or a JPEG graphic from its own `Transparent` property; icons and
    /// metafiles keep theirs.
    enum class TGraphicKind { Bitmap, Jpeg, Icon, Metafile };

    /// An empty picture, a child of \a parent.
    explicit TPicture(QObject* parent = nullptr);
    ~TPicture() override;

    /// Whether the picture holds a graphic.
    bool HasGraphic() const;
    /// The graphic; a null image while the picture holds none.
    const QImage& Graphic() const;
    /// The kind of the graphic held, as given with it.
    TGraphicKind GraphicKind() const;
    /// The graphic's width in pixels; 0 without a graphic.
    int Width() const;
    /// The graphic's height in pixels; 0 without a graphic.
    int Height() const;

    /// Whether the graphic is drawn transparently; false unless set.
    bool Transparent() const;
    /// Sets whether the graphic is drawn transparently; Changed() fires when that changes.
    void setTransparent(bool value);

    /// Holds \a graphic of the given kind, in place of any earlier one; Changed() fires.
    void SetGraphic(const QImage& graphic, TGraphicKind kind = TGraphicKind::Bitmap);
    /// Decodes a JPEG stream; a damaged stream raises ESetupError and leaves the picture as it was.
    ///
    /// A decoded stream becomes the graphic, of kind TGraphicKind::Jpeg, and Changed() fires.
    void LoadFromJpeg(const QByteArray& data);
    /// Takes the graphic, its kind and the transparency of \a other; Changed() fires. Assigning a
    /// picture to itself does nothing.
    void Assign(const TPicture& other);
    /// Lets go of the graphic; Changed() fires.
    void Clear();

signals:
    /// Fires after every change of the graphic or its transparency, with the picture itself as
    /// \a sender.
    void Changed(TPicture* sender);

private:
    // Out of this header, so that what a picture keeps can change without rebuilding the
    // programs that use one.
    const std::unique_ptr<TPicturePrivate> d;
};
