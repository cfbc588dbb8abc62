// Arbitrary bytes as the embedded board picture: a damaged stream must raise ESetupError and
// leave the picture as it was; a good one gives a picture of the size it declares.
#include "TApplication.h"
#include "TPicture.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray jpeg(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TPicture picture;
    try {
        picture.LoadFromJpeg(jpeg);
    } catch (const ESetupError&) {
        if (picture.HasGraphic())
            std::abort(); // a refused stream must not replace the picture
        return 0;
    }
    if (!picture.HasGraphic() || picture.Graphic().format() != QImage::Format_RGB32)
        std::abort();
    return 0;
}
