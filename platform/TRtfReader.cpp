/*
 * Turns RTF bytes into formatted runs and paragraphs of a QTextDocument in one forward pass. The
 * main loop hands braces, backslashes and plain bytes to their handlers, and the state on top of
 * the group stack decides whether a character is shown, gathered into a font name or dropped.
 * Shown characters collect in a buffer as long as their look stays the same; a change of look, a
 * paragraph end or the end of input writes the buffer out. Whatever writes through the cursor must
 * flush that buffer first, or text would land out of order.
 */
#include "TRtfReader.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Control words and parameters longer than this are not ours; the rest of them is still consumed.
constexpr int MaxWordLength = 32;
// Clamping here keeps the parameter within an int, and ten times this plus a digit still fits 64
// bits, so the digit loop cannot overflow.
constexpr std::int64_t ParamLimit = 1'000'000'000;
// The largest size word processors offer, in half-points.
constexpr int MaxFontSize = 3276;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Our texts are Windows-1252; only 0x80 to 0x9F differ from Latin-1.
QChar FromCp1252(unsigned char byte) {
    // Indexed by the byte less 0x80: 0x97 picks entry 23, the em dash U+2014. Bytes without a
    // character in the code page give U+FFFD.
    static constexpr std::array<char16_t, 32> High = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(High[byte - 0x80]);
    return QChar(char16_t(byte));
}

// Groups whose content is never shown, even when the writer did not mark them with \*.
bool IsSkippedDestination(std::string_view name) {
    static constexpr std::array<std::string_view, 22> Names = {
        "info",      "stylesheet", "pict",     "object",    "header",
        "headerl",   "headerr",    "headerf",  "footer",    "footerl",
        "footerr",   "footerf",    "footnote", "listtable", "listoverridetable",
        "revtbl",    "rsidtbl",    "fldinst",  "filetbl",   "generator",
        "themedata", "xmlnstbl"};
    return std::find(Names.begin(), Names.end(), name) != Names.end();
}

// QTextCursor::insertText starts a new block at each of these (the last two are the document's
// own frame marks), so a \u escape carrying one would split the paragraph it stands in: only
// \par may start a paragraph.
bool EndsBlockOnInsert(QChar c) {
    static constexpr std::array<char16_t, 5> Codes = {u'\n', u'\r', QChar::ParagraphSeparator,
                                                      0xFDD0, 0xFDD1};
    return std::find(Codes.begin(), Codes.end(), c.unicode()) != Codes.end();
}

// Keeps a text that QTextDocument takes as one run of characters: unpaired surrogates and
// characters that would end the block become replacement characters.
QString Sanitized(const QString& text) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        // A proper pair is stepped over as a whole, so its low half is not taken for an unpaired
        // one on the next turn.
        if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || EndsBlockOnInsert(c))
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

} // namespace

void TRtfReader::Load(QTextDocument* document, const QByteArray& rtf) {
    TRtfReader reader(document, rtf);
    reader.Run();
}

TRtfReader::TRtfReader(QTextDocument* document, const QByteArray& rtf)
    : FDocument(document), FData(rtf) {
    // The base state stands for text outside every group. PopGroup never removes it, so State()
    // always has an element to refer to.
    FStack.emplace_back();
}

void TRtfReader::Run() {
    FDocument->clear();
    FCursor = QTextCursor(FDocument);
    while (FPos < FData.size()) {
        const char c = FData.at(FPos++);
        switch (c) {
        case '{':
            PushGroup();
            break;
        case '}':
            PopGroup();
            break;
        case '\\':
            ReadControl();
            break;
        // A bare line break is only layout of the RTF source; it neither shows nor uses up a
        // pending fallback.
        case '\r':
        case '\n':
            break;
        default:
            Byte(static_cast<unsigned char>(c));
            break;
        }
    }
    Flush();
}

void TRtfReader::PushGroup() {
    FPendingSkip = 0;
    // The stack holds the base state and up to 256 groups. Of 300 nested groups the last 44 are
    // only counted, and the first 44 closing braces only count back down, so the kept groups still
    // meet their own braces.
    if (static_cast<int>(FStack.size()) > MaxGroupDepth) {
        ++FExcessDepth;
        return;
    }
    // The new group starts as a copy of the enclosing one, so it inherits both look and
    // destination: a group inside a font table still collects font names.
    FStack.push_back(State());
}

void TRtfReader::PopGroup() {
    FPendingSkip = 0;
    if (FExcessDepth > 0) {
        --FExcessDepth;
        return;
    }
    // A closing brace without its opening one has nothing to close.
    if (FStack.size() <= 1)
        return;
    // The last font of a table may lack its semicolon; the closing brace then ends the entry.
    // After a semicolon the name is already empty and nothing is added.
    if (State().Destination == TDestination::FontTable)
        CommitFont();
    // Dropping the state brings back the outer look. The buffer needs no flush here, because Char
    // compares looks before the next character is added.
    FStack.pop_back();
}

void TRtfReader::ReadControl() {
    if (FPos >= FData.size())
        return;
    const char c = FData.at(FPos);
    if (IsLetter(c)) {
        ControlWord(ReadControlWord());
        return;
    }
    ++FPos;
    ControlSymbol(c);
}

TRtfReader::TControlWord TRtfReader::ReadControlWord() {
    TControlWord word;
    while (FPos < FData.size() && IsLetter(FData.at(FPos))) {
        // Letters beyond the limit are consumed but not stored, and a name cut at 32 letters
        // matches none of the known words, which are all shorter.
        if (word.Name.size() < MaxWordLength)
            word.Name.append(FData.at(FPos));
        ++FPos;
    }
    bool negative = false;
    // The minus belongs to the word only when a digit follows; otherwise it stays in the input and
    // is read as text.
    if (FPos + 1 < FData.size() && FData.at(FPos) == '-' && IsDigit(FData.at(FPos + 1))) {
        negative = true;
        ++FPos;
    }
    std::int64_t value = 0;
    while (FPos < FData.size() && IsDigit(FData.at(FPos))) {
        word.HasParam = true;
        value = std::min(value * 10 + (FData.at(FPos) - '0'), ParamLimit);
        ++FPos;
    }
    word.Param = static_cast<int>(negative ? -value : value);
    // One space merely ends the word and is swallowed; a second one is text. In "\b  x" the shown
    // text is " x".
    if (FPos < FData.size() && FData.at(FPos) == ' ')
        ++FPos;
    return word;
}

// Reads two hex digits into one byte: \'e9 gives 14 * 16 + 9 = 233. At a missing or wrong digit it
// emits nothing and leaves that character to the main loop.
void TRtfReader::ReadHexEscape() {
    int value = 0;
    for (int digit = 0; digit < 2; ++digit) {
        const int nibble = FPos < FData.size() ? HexValue(FData.at(FPos)) : -1;
        if (nibble < 0)
            return;
        value = value * 16 + nibble;
        ++FPos;
    }
    Byte(static_cast<unsigned char>(value));
}

void TRtfReader::ControlSymbol(char symbol) {
    switch (symbol) {
    case '\'':
        ReadHexEscape();
        break;
    // Escaped characters take the same way as plain bytes, so they count as fallback and may be
    // part of a font name.
    case '\\':
    case '{':
    case '}':
        Byte(static_cast<unsigned char>(symbol));
        break;
    case '*':
        // Outside every group this would hide the whole rest of a damaged text.
        if (FStack.size() > 1)
            State().Destination = TDestination::Skip;
        break;
    case '~':
        Char(QChar(0x00A0));
        break;
    case '_':
        Char(QChar(0x2011));
        break;
    // A backslash before a line break means the same as \par. Of a CR LF pair only the CR is taken
    // here; the main loop ignores the LF, so one paragraph results.
    case '\r':
    case '\n':
        if (!ConsumeFallback() && State().Destination == TDestination::Text)
            NewParagraph();
        break;
    default:
        ConsumeFallback();
        break;
    }
}

void TRtfReader::ControlWord(const TControlWord& word) {
    // \bin carries raw bytes that must not be read as text or braces, whatever the group.
    if (word.Name == "bin") {
        SkipBinary(word.Param);
        return;
    }
    if (State().Destination == TDestination::Skip)
        return;
    if (DestinationWord(word.Name))
        return;
    if (ConsumeFallback())
        return;
    switch (State().Destination) {
    case TDestination::FontTable:
    case TDestination::ColorTable:
        TableWord(word);
        break;
    case TDestination::Text:
        if (word.Name == "u")
            UnicodeChar(word.HasParam ? word.Param : 0);
        else if (!SymbolWord(word.Name))
            FormattingWord(word);
        break;
    case TDestination::Skip:
        break;
    }
}

bool TRtfReader::DestinationWord(const QByteArray& name) {
    if (name == "fonttbl") {
        State().Destination = TDestination::FontTable;
        FFontName.clear();
    } else if (name == "colortbl") {
        State().Destination = TDestination::ColorTable;
        FColors.clear();
        FColorGiven = false;
        FRed = FGreen = FBlue = 0;
        // The same colour index may now mean another colour, which SameLook cannot see, so the
        // cached format has to be rebuilt.
        FFormatStale = true;
    } else if (IsSkippedDestination(std::string_view(name.constData(), name.size()))) {
        State().Destination = TDestination::Skip;
    } else {
        return false;
    }
    return true;
}

bool TRtfReader::SymbolWord(const QByteArray& name) {
    struct TSymbol {
        std::string_view Name;
        char16_t Code;
    };
    static constexpr std::array<TSymbol, 10> Symbols = {{{"tab", u'\t'},
                                                         {"line", 0x2028},
                                                         {"emdash", 0x2014},
                                                         {"endash", 0x2013},
                                                         {"bullet", 0x2022},
                                                         {"lquote", 0x2018},
                                                         {"rquote", 0x2019},
                                                         {"ldblquote", 0x201C},
                                                         {"rdblquote", 0x201D},
                                                         {"emspace", 0x2003}}};
    if (name == "par") {
        NewParagraph();
        return true;
    }
    const std::string_view key(name.constData(), name.size());
    for (const TSymbol& symbol : Symbols) {
        if (symbol.Name == key) {
            Char(QChar(symbol.Code));
            return true;
        }
    }
    return false;
}

// Changes only the state of the current group; Char notices the new look when the next character
// comes. A missing or unusable number leaves the old value, except that \b alone means on and \b0
// off.
void TRtfReader::FormattingWord(const TControlWord& word) {
    TGroupState& state = State();
    if (word.Name == "b") {
        state.Bold = !word.HasParam || word.Param != 0;
    } else if (word.Name == "fs") {
        if (word.HasParam && word.Param > 0)
            state.FontSize = std::min(word.Param, MaxFontSize);
    } else if (word.Name == "cf") {
        if (word.HasParam)
            state.ColorIndex = word.Param;
    } else if (word.Name == "f") {
        if (word.HasParam)
            state.FontIndex = word.Param;
    } else if (word.Name == "deff") {
        if (word.HasParam) {
            FDefaultFont = word.Param;
            // The default font is no part of the group state, so the cached format must be marked
            // stale by hand.
            FFormatStale = true;
        }
    } else if (word.Name == "uc") {
        if (word.HasParam && word.Param >= 0)
            state.UnicodeSkip = word.Param;
    } else if (word.Name == "plain") {
        // \plain resets the look, but the fallback length and the destination are not part of it
        // and have to survive.
        const int skip = state.UnicodeSkip;
        const TDestination destination = state.Destination;
        state = TGroupState();
        state.UnicodeSkip = skip;
        state.Destination = destination;
    }
}

void TRtfReader::TableWord(const TControlWord& word) {
    if (State().Destination == TDestination::FontTable) {
        if (word.Name == "f" && word.HasParam)
            FFontDefIndex = word.Param;
        return;
    }
    const int component = std::clamp(word.Param, 0, 255);
    if (word.Name == "red")
        FRed = component;
    else if (word.Name == "green")
        FGreen = component;
    else if (word.Name == "blue")
        FBlue = component;
    else
        return;
    FColorGiven = true;
}

void TRtfReader::UnicodeChar(int value) {
    // The parameter is a signed 16-bit number; characters above 32767 come negative.
    if (value < 0 && value >= -32768)
        value += 65536;
    if (value < 0 || value > 0xFFFF)
        Char(QChar::ReplacementCharacter);
    else if (value != 0)
        Char(QChar(static_cast<char16_t>(value)));
    FPendingSkip = State().UnicodeSkip;
}

void TRtfReader::SkipBinary(int count) {
    // A negative count moves nothing, and one beyond the remaining bytes stops at the end, so FPos
    // stays within the data.
    FPos += std::clamp<qsizetype>(count, 0, FData.size() - FPos);
}

bool TRtfReader::ConsumeFallback() {
    if (FPendingSkip <= 0)
        return false;
    --FPendingSkip;
    return true;
}

void TRtfReader::Byte(unsigned char byte) {
    if (ConsumeFallback())
        return;
    switch (State().Destination) {
    case TDestination::Text:
        if (byte >= 0x20 || byte == '\t')
            Char(FromCp1252(byte));
        break;
    case TDestination::FontTable:
        if (byte == ';')
            CommitFont();
        else if (byte >= 0x20)
            FFontName.append(FromCp1252(byte));
        break;
    case TDestination::ColorTable:
        if (byte == ';')
            CommitColor();
        break;
    case TDestination::Skip:
        break;
    }
}

void TRtfReader::Char(QChar ch) {
    const TGroupState& state = State();
    if (state.Destination != TDestination::Text)
        return;
    // Building a format for every character would dominate the time on long texts.
    if (FFormatStale || !SameLook(state, FBufferState)) {
        // The old text goes out first, while FBufferFormat still describes it.
        Flush();
        FBufferFormat = CurrentFormat();
        FBufferState = state;
        FFormatStale = false;
    }
    FBuffer.append(ch);
}

// Compares just the fields CurrentFormat reads. A new format property must be added here too, or a
// change of it would go unnoticed within a run.
bool TRtfReader::SameLook(const TGroupState& a, const TGroupState& b) {
    return a.Bold == b.Bold && a.FontSize == b.FontSize && a.ColorIndex == b.ColorIndex &&
           a.FontIndex == b.FontIndex;
}

void TRtfReader::CommitFont() {
    const QString name = FFontName.trimmed();
    if (!name.isEmpty())
        FFonts.insert(FFontDefIndex, name);
    FFontName.clear();
    FFormatStale = true;
}

void TRtfReader::CommitColor() {
    // An entry without components becomes an invalid colour yet keeps its index: in
    // "\colortbl;\red255;" entry 0 sets no foreground and entry 1 is red.
    FColors.append(FColorGiven ? QColor(FRed, FGreen, FBlue) : QColor());
    FRed = FGreen = FBlue = 0;
    FColorGiven = false;
    FFormatStale = true;
}

void TRtfReader::NewParagraph() {
    Flush();
    const QTextCharFormat format = CurrentFormat();
    // An empty line takes its height from the format it was ended in.
    if (FCursor.block().length() <= 1)
        FCursor.setBlockCharFormat(format);
    FCursor.insertBlock(QTextBlockFormat(), format);
}

void TRtfReader::Flush() {
    if (FBuffer.isEmpty())
        return;
    FCursor.insertText(Sanitized(FBuffer), FBufferFormat);
    FBuffer.clear();
}

QTextCharFormat TRtfReader::CurrentFormat() const {
    const TGroupState& state = State();
    QTextCharFormat format;
    format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
    format.setFontPointSize(state.FontSize / 2.0);
    // A negative index means that no \f was seen, so the default font applies. If the table lacks
    // the index, the family stays unset.
    const int fontIndex = state.FontIndex >= 0 ? state.FontIndex : FDefaultFont;
    if (const auto font = FFonts.constFind(fontIndex); font != FFonts.cend())
        format.setFontFamilies(QStringList{*font});
    if (state.ColorIndex >= 0 && state.ColorIndex < FColors.size() &&
        FColors.at(state.ColorIndex).isValid())
        format.setForeground(FColors.at(state.ColorIndex));
    return format;
}
