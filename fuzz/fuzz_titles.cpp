// Arbitrary bytes as a spot's title, read both as UTF-8 and as Latin-1. The popup caption keeps
// no '&'; the menu item name is empty or an identifier; both are idempotent.
#include "TBoardHighlight.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsIdentifier(const QString& text) {
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (i > 0 && digit)))
            return false;
    }
    return true;
}

void Check(const QString& title) {
    const QString caption = TBoardHighlight::StripAmpersands(title);
    if (caption.contains(QLatin1Char('&')))
        std::abort();
    if (caption.size() != title.size() - title.count(QLatin1Char('&')))
        std::abort();
    if (TBoardHighlight::StripAmpersands(caption) != caption)
        std::abort();

    const QString ident = TBoardHighlight::TitleToIdent(title);
    if (!ident.isEmpty() && !IsIdentifier(ident))
        std::abort();
    // Any letter or underscore in the title starts an identifier.
    const bool hasStart = std::any_of(title.cbegin(), title.cend(), [](QChar c) {
        return c == QLatin1Char('_') || (c.unicode() < 0x80 && c.isLetter());
    });
    if (ident.isEmpty() == hasStart)
        std::abort();
    if (TBoardHighlight::TitleToIdent(ident) != ident)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Check(QString::fromUtf8(bytes));
    Check(QString::fromLatin1(bytes));
    return 0;
}
