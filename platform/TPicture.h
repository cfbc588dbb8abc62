#pragma once

#include "setupctrls_export.h"

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <memory>

class TPicturePrivate;

// A picture holding at most one graphic, with a change notification. The graphic kind matters
// only for transparency: icons and metafiles keep their own.
class SETUPCTRLS_EXPORT TPicture : public QObject {
    Q_OBJECT

public:
    enum class TGraphicKind { Bitmap, Jpeg, Icon, Metafile };

    explicit TPicture(QObject* parent = nullptr);
    ~TPicture() override;

    bool HasGraphic() const;
    const QImage& Graphic() const;
    TGraphicKind GraphicKind() const;
    int Width() const;
    int Height() const;

    bool Transparent() const;
    void SetTransparent(bool value);

    void SetGraphic(const QImage& graphic, TGraphicKind kind = TGraphicKind::Bitmap);
    // Decodes a JPEG stream; a damaged stream raises ESetupError and leaves the picture as it was.
    void LoadFromJpeg(const QByteArray& data);
    void Assign(const TPicture& other);
    void Clear();

signals:
    void Changed(TPicture* sender);

private:
    // Out of this header, so that what a picture keeps can change without rebuilding the
    // programs that use one.
    const std::unique_ptr<TPicturePrivate> d;
};
