#include "TPicture.h"

#include "JpegDecoder.h"

TPicture::TPicture(QObject* parent) : QObject(parent) {}

void TPicture::SetTransparent(bool value) {
    if (FTransparent == value)
        return;
    FTransparent = value;
    emit Changed(this);
}

void TPicture::SetGraphic(const QImage& graphic, TGraphicKind kind) {
    FGraphic = graphic;
    FKind = kind;
    emit Changed(this);
}

void TPicture::LoadFromJpeg(const QByteArray& data) {
    SetGraphic(DecodeJpeg(data), TGraphicKind::Jpeg);
}

void TPicture::Assign(const TPicture& other) {
    if (&other == this)
        return;
    FGraphic = other.FGraphic;
    FKind = other.FKind;
    FTransparent = other.FTransparent;
    emit Changed(this);
}

void TPicture::Clear() {
    FGraphic = QImage();
    emit Changed(this);
}
