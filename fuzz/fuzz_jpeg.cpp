// Arbitrary bytes as the embedded board picture: a damaged stream must raise ESetupError and
// leave the picture as it was; a good one gives a picture of the size it declares.
#include "JpegDecoder.h"
#include "TApplication.h"
#include "TPicture.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

struct TDeclaredSize {
    int Width;
    int Height;
};

int Word(const std::uint8_t* bytes) {
    return bytes[0] << 8 | bytes[1];
}

bool IsStartOfFrame(std::uint8_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The size in the stream's first frame header, found by walking the marker segments from the
// start of the image. A decoder that accepts the stream reads the same header, so any stream it
// accepts has one.
std::optional<TDeclaredSize> DeclaredSize(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    std::size_t pos = 2;
    while (pos < size) {
        if (data[pos] != 0xFF)
            return std::nullopt;
        while (pos < size && data[pos] == 0xFF)
            ++pos; // fill bytes
        if (pos >= size)
            return std::nullopt;
        const std::uint8_t marker = data[pos++];
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
        if (standalone)
            continue;
        if (pos + 2 > size)
            return std::nullopt;
        const std::size_t length = static_cast<std::size_t>(Word(data + pos));
        if (IsStartOfFrame(marker)) {
            if (pos + 7 > size)
                return std::nullopt;
            return TDeclaredSize{Word(data + pos + 5), Word(data + pos + 3)};
        }
        if (marker == 0xDA || marker == 0xD9 || length < 2)
            return std::nullopt; // scan or end before any frame
        pos += length;
    }
    return std::nullopt;
}

// Something a refused stream must leave in place, pixel for pixel.
QImage Earlier() {
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
    }
    return image;
}

// The work of decoding grows with the size a stream declares, not with its length: 471 bytes that
// declared a progressive 528 x 23816 picture kept the decoder busy past the fuzzer's timeout, a
// hang of the library's own making and not a fault of ours. What the decoder does otherwise
// depends on the stream's structure (markers, tables, sampling factors, scans, restart intervals),
// which a small picture carries as well as a large one: 256 x 256 pixels hold eight MCUs of the
// largest kind in each direction. Decoding here costs about a microsecond a pixel, so a stream
// costs at most some 65 ms; with four megapixels allowed, the corpus filled with streams declaring
// several, and decoding them took 98 % of the fuzzer's time. Streams between this and the
// decoder's own limit are left undecoded; those above the limit still go in, as the decoder
// refuses them from the header (the oversized regression cases).
constexpr std::uint64_t MaxFuzzedPixels = std::uint64_t{1} << 16;

bool TooSlowToDecode(const std::optional<TDeclaredSize>& declared) {
    if (!declared)
        return false;
    const std::uint64_t pixels = std::uint64_t(declared->Width) * std::uint64_t(declared->Height);
    return pixels > MaxFuzzedPixels && pixels <= MaxJpegPixels;
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QImage earlier = Earlier();
    const std::optional<TDeclaredSize> declared = DeclaredSize(data, size);
    if (TooSlowToDecode(declared))
        return 0;
    const QByteArray jpeg(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TPicture picture;
    picture.SetGraphic(earlier, TPicture::TGraphicKind::Bitmap);
    int changes = 0;
    QObject::connect(&picture, &TPicture::Changed, [&changes] { ++changes; });
    try {
        picture.LoadFromJpeg(jpeg);
    } catch (const ESetupError&) {
        // A refused stream must not replace or touch the picture.
        Require(changes == 0);
        Require(picture.GraphicKind() == TPicture::TGraphicKind::Bitmap);
        Require(picture.Graphic() == earlier);
        return 0;
    }
    Require(declared.has_value());
    Require(changes == 1);
    Require(picture.GraphicKind() == TPicture::TGraphicKind::Jpeg);
    Require(picture.Graphic().format() == QImage::Format_RGB32);
    Require(picture.Width() == declared->Width && picture.Height() == declared->Height);
    return 0;
}
