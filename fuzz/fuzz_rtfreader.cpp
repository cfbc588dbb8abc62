// Arbitrary bytes as the Help window's rich text: the reader must render whatever it can without
// crashing, in bounded memory.
#include "TRtfReader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and text layout need a GUI application; it lives for the whole run.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    TRtfReader::Load(&document, rtf);
    // Laying the result out reaches the formats the reader produced (sizes, colours, fonts).
    (void)document.toPlainText();
    (void)document.size();
    return 0;
}
