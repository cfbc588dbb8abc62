#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>

// A picture holding at most one graphic, with a change notification. The graphic kind matters
// only for transparency: icons and metafiles keep their own.
class TPicture : public QObject {
    Q_OBJECT

public:
    enum class TGraphicKind { Bitmap, Jpeg, Icon, Metafile };

    explicit TPicture(QObject* parent = nullptr);

    bool HasGraphic() const { return !FGraphic.isNull(); }
    const QImage& Graphic() const { return FGraphic; }
    TGraphicKind GraphicKind() const { return FKind; }
    int Width() const { return FGraphic.width(); }
    int Height() const { return FGraphic.height(); }

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    void SetGraphic(const QImage& graphic, TGraphicKind kind = TGraphicKind::Bitmap);
    // Decodes a JPEG stream; a damaged stream raises ESetupError and leaves the picture as it was.
    void LoadFromJpeg(const QByteArray& data);
    void Assign(const TPicture& other);
    void Clear();

signals:
    void Changed(TPicture* sender);

private:
    QImage FGraphic;
    TGraphicKind FKind = TGraphicKind::Bitmap;
    bool FTransparent = false;
};
