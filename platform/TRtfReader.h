#pragma once

#include "setupctrls_export.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <cstdint>
#include <vector>

class QTextDocument;

// Reads the small subset of Rich Text Format our texts use into a QTextDocument: groups, bold,
// font size, colour and font tables, paragraphs, the em-dash and the hex and Unicode escapes.
// Everything else is skipped. The reader makes one pass with an explicit group stack, so damaged
// or hostile text (unbalanced braces, deep nesting, truncated words, huge numbers) still renders
// as far as it can, in time linear in its length.
class SETUPCTRLS_TESTS_EXPORT TRtfReader {
public:
    // Replaces the document's whole content.
    static void Load(QTextDocument* document, const QByteArray& rtf);

    // Deeper groups than this share the innermost kept group's state; memory stays bounded.
    static constexpr int MaxGroupDepth = 256;

private:
    enum class TDestination : std::uint8_t { Text, FontTable, ColorTable, Skip };

    struct TGroupState {
        TDestination Destination = TDestination::Text;
        bool Bold = false;
        int FontSize = 24; // half-points
        int ColorIndex = -1;
        int FontIndex = -1;
        int UnicodeSkip = 1;
    };

    struct TControlWord {
        QByteArray Name;
        bool HasParam = false;
        int Param = 0;
    };

    TRtfReader(QTextDocument* document, const QByteArray& rtf);

    void Run();
    void PushGroup();
    void PopGroup();
    void ReadControl();
    TControlWord ReadControlWord();
    void ReadHexEscape();
    void ControlSymbol(char symbol);
    void ControlWord(const TControlWord& word);
    bool DestinationWord(const QByteArray& name);
    bool SymbolWord(const QByteArray& name);
    void FormattingWord(const TControlWord& word);
    void TableWord(const TControlWord& word);
    void UnicodeChar(int value);
    void SkipBinary(int count);

    void Byte(unsigned char byte);
    void Char(QChar ch);
    bool ConsumeFallback();
    void CommitFont();
    void CommitColor();
    void NewParagraph();
    void Flush();
    QTextCharFormat CurrentFormat() const;
    static bool SameLook(const TGroupState& a, const TGroupState& b);

    TGroupState& State() { return FStack.back(); }
    const TGroupState& State() const { return FStack.back(); }

    QTextDocument* FDocument;
    QTextCursor FCursor;
    QByteArray FData;
    qsizetype FPos = 0;

    std::vector<TGroupState> FStack;
    int FExcessDepth = 0;
    int FPendingSkip = 0;
    int FDefaultFont = 0;

    QHash<int, QString> FFonts;
    int FFontDefIndex = 0;
    QString FFontName;

    QList<QColor> FColors;
    int FRed = 0, FGreen = 0, FBlue = 0;
    bool FColorGiven = false;

    QString FBuffer;
    QTextCharFormat FBufferFormat;
    TGroupState FBufferState;
    bool FFormatStale = true;
};
