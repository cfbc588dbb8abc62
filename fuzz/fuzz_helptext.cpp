// Arbitrary names and switches of the supporter, built into the Help text and read back: no value
// may change the document's structure. The blocks are those of the same switches with plain names,
// the title and the listing sentence show the names, and every sentence around them is unchanged.
#include "HelpText.h"
#include "TRtfReader.h"
#include "TSetupSupporter.h"

#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Stands for the card's name in the reference documents, where nothing else uses it.
const QString CardMark(QChar(0xE000));

enum TSwitch : unsigned { SeriesBit = 1, MultiPortBit = 2, CardNameBBit = 4, CardStringBit = 8 };

// The template's text: the title and five paragraphs, each followed by an empty one, and the empty
// block after the last. The note and the listing add a paragraph and an empty one each.
constexpr int TemplateBlocks = 13;

QString NameFrom(FuzzedDataProvider& provider) {
    // UTF-16 units straight from the input reach every code unit, lone surrogates included.
    const std::string bytes = provider.ConsumeRandomLengthString(256);
    QString name;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        name.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return name;
}

// What the document shows of a name: the escaped text keeps ASCII control characters as raw bytes,
// which the reader ignores (except the tab); of the rest, the reader shows a replacement character
// for what would end the paragraph or cannot stand alone. Surrogates pair up only once the
// control characters are gone, so halves a control character kept apart make one character.
QString Shown(const QString& name) {
    QString kept;
    for (const QChar c : name) {
        if (c.unicode() >= 0x20 || c == u'\t')
            kept.append(c);
    }
    QString shown;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const QChar c = kept.at(i);
        const char16_t code = c.unicode();
        const bool pair =
            c.isHighSurrogate() && i + 1 < kept.size() && kept.at(i + 1).isLowSurrogate();
        if (pair) {
            shown.append(c).append(kept.at(++i));
        } else if (c.isSurrogate() || code == QChar::ParagraphSeparator || code == 0xFDD0 ||
                   code == 0xFDD1) {
            shown.append(QChar::ReplacementCharacter);
        } else {
            shown.append(c);
        }
    }
    return shown;
}

THelpTextValues Values(unsigned switches, const QString& company, const QString& card) {
    THelpTextValues values;
    values.CompanyName = company;
    values.CardName = card;
    values.bSeries = (switches & SeriesBit) != 0;
    values.MultiPort = (switches & MultiPortBit) != 0;
    values.ListsInstalledCards = (switches & CardStringBit) != 0;
    return values;
}

std::unique_ptr<QTextDocument> Read(const THelpTextValues& values) {
    auto document = std::make_unique<QTextDocument>();
    TRtfReader::Load(document.get(), HelpRichText(values));
    return document;
}

// The document for each combination of switches with a plain company name and a marked card name,
// read once for the whole run.
const QTextDocument& Reference(unsigned switches) {
    static const auto references = [] {
        std::array<std::unique_ptr<QTextDocument>, 16> documents;
        for (unsigned s = 0; s < documents.size(); ++s)
            documents[s] = Read(Values(s, QStringLiteral("NORVALE"), CardMark));
        return documents;
    }();
    return *references[switches];
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

QList<QTextCharFormat> FormatsOf(const QTextBlock& block) {
    QList<QTextCharFormat> formats;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        formats.append(it.fragment().charFormat());
    return formats;
}

void CheckTitle(const QTextBlock& title, const THelpTextValues& values) {
    QString expected = Shown(values.CompanyName) + u' ' + Shown(values.CardName);
    if (values.bSeries)
        expected += QStringLiteral(" Series");
    expected += QStringLiteral(" Settings Program");
    Require(title.text() == expected);
    for (const QTextCharFormat& format : FormatsOf(title))
        Require(format.fontWeight() == QFont::Bold && format.fontPointSize() == 16.0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Character formats carry fonts, which need a GUI application; it lives for the whole run.
    static QGuiApplication app(*argc, *argv);
    // The reference texts themselves must be what the template shows.
    Require(Reference(SeriesBit).blockCount() == TemplateBlocks);
    Require(Reference(SeriesBit | MultiPortBit | CardStringBit).blockCount() == TemplateBlocks + 4);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const unsigned switches = provider.ConsumeIntegralInRange<unsigned>(0, 15);

    TSetupSupporter supporter;
    supporter.setBSeries((switches & SeriesBit) != 0);
    supporter.setMultiPort((switches & MultiPortBit) != 0);
    supporter.setUseCardNameB((switches & CardNameBBit) != 0);
    if (switches & CardStringBit)
        supporter.setOnGetCardString([](QObject*, std::int32_t) { return QString(); });
    supporter.setCompanyName(NameFrom(provider));
    supporter.setCardNameA(NameFrom(provider));
    supporter.setCardNameB(NameFrom(provider));

    const THelpTextValues values = supporter.HelpTextValues();
    const std::unique_ptr<QTextDocument> document = Read(values);
    const QTextDocument& reference = Reference(switches & ~CardNameBBit);
    Require(document->blockCount() == reference.blockCount());
    CheckTitle(document->firstBlock(), values);

    // Every later paragraph reads as with plain names, the card's name put in where it is shown.
    const QString card = Shown(values.CardName);
    for (QTextBlock block = document->firstBlock().next(), plain = reference.firstBlock().next();
         block.isValid(); block = block.next(), plain = plain.next()) {
        Require(block.text() == QString(plain.text()).replace(CardMark, card));
        Require(FormatsOf(block) == FormatsOf(plain));
    }
    return 0;
}
