/*
 * Feeds RTF byte strings to TRtfReader::Load and checks the QTextDocument it fills, as plain text,
 * as the character format of a run, or as a number of blocks. Each data-driven test takes its rows
 * from the slot of the same name ending in _data, which Qt Test calls first. Format checks go
 * through FormatOf, which finds a run by its exact text, so the samples give each format a text of
 * its own. Documents are local to a test or helper, so nothing carries over from one load to the
 * next.
 */
#include "TestMain.h"

#include "TRtfReader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// Holds copies of the text and format, so a run stays usable after the block iterators and even
// the document are gone.
struct TRun {
    QString Text;
    QTextCharFormat Format;
};

// Qt joins neighbouring characters of equal format into one fragment, so a run ends where the
// format changes or the block ends. Runs come back in document order.
QList<TRun> RunsOf(const QTextDocument& document) {
    QList<TRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().text(), it.fragment().charFormat()});
    }
    return runs;
}

// The whole run must match, trailing spaces included, and the first match wins. With no match the
// result is a default format, whose point size reads as 0; the warning then tells a missing run
// from a wrong format.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& text) {
    for (const TRun& run : RunsOf(document)) {
        if (run.Text == text)
            return run.Format;
    }
    qWarning("no run reads \"%s\"", qPrintable(text));
    return {};
}

// toPlainText puts a line feed between blocks, so a paragraph break in the RTF appears as "\n" in
// the expected strings.
QString Rendered(const QByteArray& rtf) {
    QTextDocument document;
    TRtfReader::Load(&document, rtf);
    return document.toPlainText();
}

// The outer group is left open, so each user appends its body and the closing brace. Font 0 is
// Verdana, font 1 Courier New. The lone semicolon that starts the colour table is entry 0, which
// makes red entry 1 and blue entry 2.
const QByteArray Tables =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}{\\f1\\fmodern "
    "Courier New;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void characterFormats();
    void formatsEndWithTheirGroup();
    void colourTableEntries();
    void replacesPreviousContent();
    void fontSizesStayUsable_data();
    void fontSizesStayUsable();
    void malformedInput_data();
    void malformedInput();
    void onlyParWordsStartParagraphs_data();
    void onlyParWordsStartParagraphs();
};

void TestRtfReader::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("{\\rtf1 Hello world}") << "Hello world";
    // The first space ends the control word and is dropped; the second one is text.
    QTest::newRow("control word eats one space") << QByteArray("{\\rtf1\\b  two}") << " two";
    QTest::newRow("line breaks in the source are not text")
        << QByteArray("{\\rtf1 one\r\ntwo\nthree}") << "onetwothree";
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b\\par\\par c}") << "a\nb\n\nc";
    QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 \\\\ \\{x\\}}") << "\\ {x}";
    QTest::newRow("em-dash keeps the second space")
        << QByteArray("{\\rtf1 group \\emdash  the}") << QString::fromUtf8("group \u2014 the");
    // Bytes 80, 93 and 94 become the euro sign and curly quotes here, while Latin-1 has control
    // codes at those places.
    QTest::newRow("hex escapes are Windows-1252")
        << QByteArray("{\\rtf1 caf\\'e9 \\'80 \\'93q\\'94}")
        << QString::fromUtf8("caf\u00e9 \u20ac \u201cq\u201d");
    QTest::newRow("unicode skips its fallback")
        << QByteArray("{\\rtf1\\uc1 a\\u8364?b}") << QString::fromUtf8("a\u20acb");
    // Values above 32767 are written as negative 16-bit numbers: -223 + 65536 = 65313, which is
    // U+FF21. The hex escape counts as one fallback character, so z is kept.
    QTest::newRow("unicode negative and fallback hex escape")
        << QByteArray("{\\rtf1\\uc1 \\u-223\\'3fz}") << QString::fromUtf8("\uff21z");
    // -10179 gives D83D and -8704 gives DE00; the two halves must be joined although a skipped
    // fallback stands between them.
    QTest::newRow("unicode surrogate pair")
        << QByteArray("{\\rtf1\\uc1 \\u-10179?\\u-8704?!}") << QString::fromUtf8("\U0001F600!");
    QTest::newRow("uc0 skips nothing")
        << QByteArray("{\\rtf1\\uc0 \\u233 x}") << QString::fromUtf8("\u00e9x");
    // Two fallback characters are announced but the group holds one. The closing brace ends the
    // skipping, otherwise x would be lost.
    QTest::newRow("fallback ends with the group")
        << QByteArray("{\\rtf1\\uc2 {\\u233?}x}") << QString::fromUtf8("\u00e9x");
    QTest::newRow("unknown control words skipped")
        << QByteArray("{\\rtf1\\viewkind4\\pard\\lang1031\\qc\\sa200 visible}") << "visible";
    QTest::newRow("starred destination skipped")
        << QByteArray("{\\rtf1{\\*\\generatorX hidden {nested}}shown}") << "shown";
    QTest::newRow("known destinations skipped")
        << QByteArray("{\\rtf1{\\info{\\title secret}}{\\stylesheet{\\s0 Normal;}}text}") << "text";
    QTest::newRow("tables are not text") << (Tables + "body}") << "body";
    // The four bytes after the delimiting space are both braces, the backslash and z. Read as RTF,
    // that brace pair and control word would swallow the b.
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a\\bin4 {}\\zb}") << "ab";
}

void TestRtfReader::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(Rendered(rtf), expected);
}

void TestRtfReader::characterFormats() {
    QTextDocument document;
    // \fs counts half points, so 20 means 10 points and 32 means 16. The last group has the same
    // format as "small " but stays a separate run because other runs lie between them.
    TRtfReader::Load(&document, Tables + "\\fs20 small {\\b bold}{\\cf1 red}{\\cf2\\fs32 big blue}"
                                         "{\\f1 mono}{\\b\\b0 notbold}}");

    const QTextCharFormat small = FormatOf(document, "small ");
    QCOMPARE(small.fontPointSize(), 10.0);
    QCOMPARE(small.fontWeight(), int(QFont::Normal));
    QCOMPARE(small.fontFamilies().toStringList(), QStringList{"Verdana"});
    // Text without a colour word must leave the property unset, not set it to black.
    QVERIFY(!small.hasProperty(QTextFormat::ForegroundBrush));

    const QTextCharFormat bold = FormatOf(document, "bold");
    QCOMPARE(bold.fontWeight(), int(QFont::Bold));
    QCOMPARE(bold.fontPointSize(), 10.0);

    QCOMPARE(FormatOf(document, "red").foreground().color(), QColor(255, 0, 0));

    const QTextCharFormat big = FormatOf(document, "big blue");
    QCOMPARE(big.foreground().color(), QColor(0, 0, 255));
    QCOMPARE(big.fontPointSize(), 16.0);

    QCOMPARE(FormatOf(document, "mono").fontFamilies().toStringList(), QStringList{"Courier New"});
    QCOMPARE(FormatOf(document, "notbold").fontWeight(), int(QFont::Normal));
}

void TestRtfReader::formatsEndWithTheirGroup() {
    QTextDocument document;
    // Inside the group the size is 20 points. After the brace it returns to 12, the size used when
    // no \fs applies, and \par must not bring the group's format back.
    TRtfReader::Load(&document, Tables + "{\\b\\cf1\\fs40 in}out\\par after}");
    const QTextCharFormat out = FormatOf(document, "out");
    QCOMPARE(out.fontWeight(), int(QFont::Normal));
    QCOMPARE(out.fontPointSize(), 12.0);
    QVERIFY(!out.hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(FormatOf(document, "after").fontPointSize(), 12.0);
}

void TestRtfReader::colourTableEntries() {
    // An empty entry is the automatic colour; indexes past the table are too.
    QTextDocument document;
    TRtfReader::Load(&document, Tables + "{\\cf0 auto}{\\cf2 blue}{\\cf9 beyond}}");
    QVERIFY(!FormatOf(document, "auto").hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(FormatOf(document, "blue").foreground().color(), QColor(0, 0, 255));
    QVERIFY(!FormatOf(document, "beyond").hasProperty(QTextFormat::ForegroundBrush));
}

void TestRtfReader::replacesPreviousContent() {
    QTextDocument document;
    document.setPlainText("old text");
    TRtfReader::Load(&document, "{\\rtf1 new}");
    QCOMPARE(document.toPlainText(), QString("new"));
}

void TestRtfReader::fontSizesStayUsable_data() {
    QTest::addColumn<QByteArray>("sizeWord");
    QTest::addColumn<qreal>("points");

    // The number is too large for 32 bits, so this row covers reading the digits as well as the
    // cap.
    QTest::newRow("huge is capped") << QByteArray("\\fs99999999999999999") << qreal(1638);
    QTest::newRow("zero is ignored") << QByteArray("\\fs0") << qreal(12);
    QTest::newRow("negative is ignored") << QByteArray("\\fs-8") << qreal(12);
    QTest::newRow("missing number is ignored") << QByteArray("\\fs") << qreal(12);
}

void TestRtfReader::fontSizesStayUsable() {
    QFETCH(QByteArray, sizeWord);
    QFETCH(qreal, points);
    QTextDocument document;
    // The space ends the size word and is not text, so the run reads exactly "x".
    TRtfReader::Load(&document, "{\\rtf1" + sizeWord + " x}");
    QCOMPARE(FormatOf(document, "x").fontPointSize(), points);
}

void TestRtfReader::malformedInput_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Deep enough that a reader making one nested call per brace would risk running out of stack.
    const int depth = 100000;
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("not rtf at all") << QByteArray("just text") << "just text";
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {\\b abc {def") << "abc def";
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}b}") << "ab";
    QTest::newRow("very deep nesting")
        << (QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}') + "x") << "deepx";
    QTest::newRow("deep nesting never closed") << (QByteArray(depth, '{') + "open") << "open";
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 abc\\") << "abc";
    QTest::newRow("control word at the end") << QByteArray("{\\rtf1 abc\\fs") << "abc";
    QTest::newRow("hex escape cut short") << QByteArray("{\\rtf1 a\\'4") << "a";
    // With no valid digits just the escape mark is dropped, and both letters stay as text.
    QTest::newRow("hex escape with bad digits") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb";
    QTest::newRow("huge font size")
        << QByteArray("{\\rtf1\\fs999999999999999999999999 big}") << "big";
    QTest::newRow("huge negative numbers")
        << QByteArray("{\\rtf1\\fs-99999999999999\\cf-99999999999\\f-7 neg}") << "neg";
    QTest::newRow("huge unicode") << QByteArray("{\\rtf1\\u99999999999999?x}")
                                  << QString::fromUtf8("\ufffdx");
    // The skip count is far larger than the text, but it ends with its group, so abc is swallowed
    // and d survives.
    QTest::newRow("huge skip count")
        << QByteArray("{\\rtf1{\\uc999999999\\u233 abc}d}") << QString::fromUtf8("\u00e9d");
    QTest::newRow("lone surrogate")
        << QByteArray("{\\rtf1\\uc0 \\u-10179 x}") << QString::fromUtf8("\ufffdx");
    QTest::newRow("binary past the end") << QByteArray("{\\rtf1 a\\bin99999999999 bcd") << "a";
    QTest::newRow("very long control word")
        << (QByteArray("{\\rtf1\\") + QByteArray(100000, 'x') + " tail}") << "tail";
    QTest::newRow("star outside every group") << QByteArray("\\*\\foo shown") << "shown";
    QTest::newRow("font table never closed") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Verdana") << "";
}

void TestRtfReader::malformedInput() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(Rendered(rtf), expected);
}

void TestRtfReader::onlyParWordsStartParagraphs_data() {
    QTest::addColumn<QByteArray>("escape");

    QTest::newRow("paragraph separator") << QByteArray("\\u8233?");
    // -560 and -559 are U+FDD0 and U+FDD1, which QTextDocument uses internally to mark the start
    // and end of a frame.
    QTest::newRow("frame start") << QByteArray("\\u-560?");
    QTest::newRow("frame end") << QByteArray("\\u-559?");
    QTest::newRow("line feed") << QByteArray("\\u10?");
    QTest::newRow("carriage return") << QByteArray("\\u13?");
}

// The plain text cannot tell these apart from a paragraph break, so the blocks are counted.
void TestRtfReader::onlyParWordsStartParagraphs() {
    QFETCH(QByteArray, escape);
    QTextDocument document;
    TRtfReader::Load(&document, "{\\rtf1\\uc1 one" + escape + "two\\par three}");
    // The second block comes from \par alone; the escaped character has to turn into U+FFFD inside
    // the first.
    QCOMPARE(document.blockCount(), 2);
    QCOMPARE(document.firstBlock().text(), "one" + QString(QChar::ReplacementCharacter) + "two");
    QCOMPARE(document.lastBlock().text(), "three");
}

// The class has Q_OBJECT in a .cpp file, so its moc output must be included after it.
SETUP_TEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
