#include "JpegDecoder.h"

#include "TApplication.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return. It jumps back to
// DecodeInto, a frame that holds only trivially destructible locals, so no C++ destructor is
// skipped; the message is turned into an exception only after libjpeg's frames are gone.
struct TJpegErrorManager {
    jpeg_error_mgr Public;
    std::jmp_buf Return;
    char Message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<TJpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->Message);
    std::longjmp(manager->Return, 1);
}

// A warning means the stream is damaged (for instance truncated, which libjpeg would otherwise
// pad with grey): a damaged picture is refused as a whole rather than shown half grey.
void EmitMessage(j_common_ptr info, int level) {
    if (level < 0)
        ErrorExit(info);
}

// Returns nullptr on success or the libjpeg message on failure; the image is allocated once the
// header is known.
const char* DecodeInto(const unsigned char* bytes, unsigned long size, QImage* image,
                       TJpegErrorManager* errors) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors->Public);
    errors->Public.error_exit = ErrorExit;
    errors->Public.emit_message = EmitMessage;
    errors->Message[0] = '\0';
    if (setjmp(errors->Return)) {
        jpeg_destroy_decompress(&info);
        return errors->Message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    // The header alone decides the size of every buffer that follows: a few hundred bytes can
    // declare 65535 x 65535 pixels, so an implausible size is refused before anything is allocated.
    const std::uint64_t pixels = std::uint64_t{info.image_width} * info.image_height;
    if (pixels > MaxJpegPixels) {
        std::snprintf(
            errors->Message, sizeof errors->Message, "picture of %u x %u pixels is too large",
            static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height));
        jpeg_destroy_decompress(&info);
        return errors->Message;
    }
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    if (info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return "unexpected output format";
    }
    // The image belongs to the caller's frame, so a later jump back here leaves it intact.
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    QImage::Format_RGB32);
    if (image->isNull()) {
        jpeg_destroy_decompress(&info);
        return "image too large";
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return nullptr;
}

} // namespace

QImage DecodeJpeg(const QByteArray& data) {
    if (data.isEmpty())
        throw ESetupError(QCoreApplication::translate("JpegDecoder", "JPEG image is empty"));
    QImage image;
    TJpegErrorManager errors;
    const char* failure = DecodeInto(reinterpret_cast<const unsigned char*>(data.constData()),
                                     static_cast<unsigned long>(data.size()), &image, &errors);
    if (failure)
        throw ESetupError(QCoreApplication::translate("JpegDecoder", "JPEG error #%1: %2")
                              .arg(errors.Public.msg_code)
                              .arg(QString::fromLatin1(failure)));
    return image;
}
