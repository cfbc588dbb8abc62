/*
 * Holds an image with its kind and transparency, and announces changes through Changed. SetGraphic
 * and Clear emit even when the new state equals the old one, while setTransparent stays silent
 * then.
 */
#include "TPicture.h"

#include "JpegDecoder.h"

class TPicturePrivate {
public:
    QImage FGraphic;
    TPicture::TGraphicKind FKind = TPicture::TGraphicKind::Bitmap;
    bool FTransparent = false;
};

TPicture::TPicture(QObject* parent) : QObject(parent), d(std::make_unique<TPicturePrivate>()) {}

TPicture::~TPicture() = default;

bool TPicture::HasGraphic() const {
    return !d->FGraphic.isNull();
}

const QImage& TPicture::Graphic() const {
    return d->FGraphic;
}

TPicture::TGraphicKind TPicture::GraphicKind() const {
    return d->FKind;
}

int TPicture::Width() const {
    return d->FGraphic.width();
}

int TPicture::Height() const {
    return d->FGraphic.height();
}

bool TPicture::Transparent() const {
    return d->FTransparent;
}

void TPicture::setTransparent(bool value) {
    if (d->FTransparent == value)
        return;
    d->FTransparent = value;
    emit Changed(this);
}

void TPicture::SetGraphic(const QImage& graphic, TGraphicKind kind) {
    d->FGraphic = graphic;
    d->FKind = kind;
    emit Changed(this);
}

void TPicture::LoadFromJpeg(const QByteArray& data) {
    // Decoding finishes before SetGraphic is entered, so an exception from it leaves the picture
    // untouched and emits nothing.
    SetGraphic(DecodeJpeg(data), TGraphicKind::Jpeg);
}

void TPicture::Assign(const TPicture& other) {
    if (&other == this)
        return;
    // The fields are all copied before the single emit, so no slot sees the new graphic with the
    // old kind or transparency.
    d->FGraphic = other.d->FGraphic;
    d->FKind = other.d->FKind;
    d->FTransparent = other.d->FTransparent;
    emit Changed(this);
}

void TPicture::Clear() {
    // The kind and the transparency stay as they were.
    d->FGraphic = QImage();
    emit Changed(this);
}
