/*
 * Checks the Help and Technical Support windows from the text they are built from to how they
 * behave on screen. The text tests compare generated RTF byte for byte, then load it into a
 * document or a THelpForm and read the formatted runs back through RunsOf. The window tests build
 * forms directly, show them, and check geometry, closing, keys and the event that the Start button
 * sends to a TTourBoard. Cases for other screen sizes start this same program a second time, and
 * the two runs share the wanted size through one environment variable, read in initTestCase before
 * the other tests.
 */
#include "TestMain.h"
#include "TestSupport.h"

#include "HelpText.h"
#include "ReadableColours.h"
#include "TBoardImage.h"
#include "THelpForm.h"
#include "TMainPlace.h"
#include "TRtfReader.h"
#include "TTechForm.h"

#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>

using namespace SetupEnums;

namespace {

// The template's Help text, written out in full: any change to a byte must show here.
const QByteArray TemplateRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
    "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;"
    "\\red64\\green64\\blue255;"
    "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
    "{\\b NORVALE TK-4108 Series Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this "
    "product. You should have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
    "switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard "
    "and optional features of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require "
    "actually controlling the hardware device. Run this settings program again once the card is "
    "installed. Repeat the {\\cf1 setup circles} (using the same settings) to configure this "
    "program, then perform the {\\cf3 calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
    "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup "
    "remain on-screen. You can have all or as many of these popups onscreen at the same time as "
    "you desire.\\par\\par\r\n"
    "}";

// The first space after \emdash only ends the control word; the second is text. Rendered, the dash
// therefore has one space on either side, which renderedNote looks for.
const QByteArray NoteParagraph =
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
    "configuration options for each port are handled identically; this program only shows the "
    "setup once, but you need to perform this setup for each group of options on your "
    "device.\\par\\par\r\n";

// The remaining fields keep their defaults, and the tests lean on those: the title must come out
// with "Series" in it, and the card listing must be absent, or the block count in
// valuesCannotChangeTheStructure would not differ by two.
THelpTextValues TemplateValues() {
    THelpTextValues values;
    values.CompanyName = "NORVALE";
    values.CardName = "TK-4108";
    return values;
}

// A stretch of text under one character format, which is the unit the rendering tests compare.
struct TRun {
    QString Text;
    QTextCharFormat Format;
};

// Walks the document block by block and collects the fragments in reading order. An empty block
// has no fragments and adds nothing, so the index of a run is not the number of its block. The
// first run is the title, which valuesCannotChangeTheStructure relies on.
QList<TRun> RunsOf(const QTextDocument* document) {
    QList<TRun> runs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().text(), it.fragment().charFormat()});
    }
    return runs;
}

// A main window as the program has one: controls on the central widget.
struct TMainWindowFixture {
    TMainWindowFixture() {
        // Parented to Window and then owned by it as the central widget, so it needs no delete
        // here. Taking it out again, as startButtonDeliversTour does, passes ownership to the
        // caller.
        Window.setCentralWidget(new QWidget(&Window));
        // The application object outlives this fixture, so the pointer set here has to be taken
        // back before Window is gone.
        TApplication::Instance()->setMainForm(&Window);
    }
    // The destructor body runs before the members are destroyed, so the application forgets the
    // main form while Window still exists.
    ~TMainWindowFixture() { TApplication::Instance()->setMainForm(nullptr); }
    QMainWindow Window;
};

} // namespace

// Records the tour message instead of walking the spots.
class TTourBoard : public TBoardImage {
    Q_OBJECT

public:
    using TBoardImage::TBoardImage;
    // Stays 0 for a board that was passed over, so a test can tell the one receiver from the
    // others.
    int Tours = 0;

protected:
    // Counts the event and then still hands it to TBoardImage, so the base class handling is not
    // cut off and other events behave as usual.
    bool event(QEvent* event) override {
        if (event->type() == UM_STARTTOUR)
            ++Tours;
        return TBoardImage::event(event);
    }
};

// Most tests come as a pair: the _data slot fills a table and the slot of the same name runs once
// for each row. QtTest finds them by name, so both must be renamed together, and the column names
// must match the QFETCH variables.
class TestHelpForms : public QObject {
    Q_OBJECT

    static constexpr const char* ExpectedHelpSizeVariable = "SETUP_EXPECTED_HELP_SIZE";
    // Empty in an ordinary run. In the second run it holds the client size as text, such as
    // "390x177", and switches helpSizeOnThisScreen on and helpScalesWithScreenAndFonts off.
    QString ExpectedHelpSize;

private slots:
    void initTestCase();

    void helpRichText_data();
    void helpRichText();
    void rtfEscaped_data();
    void rtfEscaped();
    void valuesCannotChangeTheStructure_data();
    void valuesCannotChangeTheStructure();
    void renderedFormats_data();
    void renderedFormats();
    void contrastRatio_data();
    void contrastRatio();
    void readableBacking_data();
    void readableBacking();
    void renderedNote();
    void techSupportText();

    void helpWindow();
    void helpGeometry();
    void screenScale_data();
    void screenScale();
    void centredOnTheMainWindowsMonitor_data();
    void centredOnTheMainWindowsMonitor();
    void helpScalesWithScreenAndFonts_data();
    void helpScalesWithScreenAndFonts();
    void helpSizeOnThisScreen();
    void helpCentredOnMainWindowAtFirstShow_data();
    void helpCentredOnMainWindowAtFirstShow();
    void helpKeys_data();
    void helpKeys();
    void startButtonDeliversTour_data();
    void startButtonDeliversTour();

    void techWindow();
    void techEscapePressesClose();
};

// The fixed sizes in later tests, such as 305 x 138 in helpCentredOnMainWindowAtFirstShow, hold
// only at scale 1. An unsuitable screen fails here, and QtTest then leaves out the tests, instead
// of producing many puzzling size mismatches. The second run has a larger screen on purpose, so it
// skips the check.
void TestHelpForms::initTestCase() {
    ExpectedHelpSize = qEnvironmentVariable(ExpectedHelpSizeVariable);
    // The suite's own run has a screen the Help window is not scaled for.
    if (ExpectedHelpSize.isEmpty())
        QCOMPARE(THelpForm::ScreenScale(QGuiApplication::primaryScreen()->geometry().size()), 1.0);
}

void TestHelpForms::helpRichText_data() {
    QTest::addColumn<QString>("cardNameA");
    QTest::addColumn<bool>("bSeries");
    QTest::addColumn<bool>("multiPort");
    QTest::addColumn<bool>("listsCards");
    QTest::addColumn<QByteArray>("expected");

    // This is the end of the last paragraph in TemplateRtf and serves as the anchor for optional
    // paragraphs. A replace that finds nothing leaves the bytes as they are, so this string and
    // the template have to be changed together.
    const QByteArray popups = "you desire.\\par\\par\r\n";
    const QByteArray listing = "To see a list of TK-4108 cards installed, click \"Display TK-4108 "
                               "Cards Installed\" under the File menu.\\par\\par\r\n";

    QTest::newRow("template") << "TK-4108" << true << false << false << TemplateRtf;
    // TemplateRtf is const, so each row edits a copy. Here only the word "Series" goes from the
    // title.
    QTest::newRow("bSeries false")
        << "TK-4108" << false << false << false
        << QByteArray(TemplateRtf).replace("TK-4108 Series Settings", "TK-4108 Settings");
    QTest::newRow("MultiPort") << "TK-4108" << true << true << false
                               << QByteArray(TemplateRtf).replace(popups, popups + NoteParagraph);
    // Including the closing brace in the search pins the listing to the very end of the document,
    // inside the outer group.
    QTest::newRow("OnGetCardString assigned")
        << "TK-4108" << true << false << true
        << QByteArray(TemplateRtf).replace(popups + "}", popups + listing + "}");
    // Fixes the order of the two optional paragraphs: the note comes first and the card listing
    // last.
    QTest::newRow("MultiPort and listing")
        << "TK-4108" << true << true << true
        << QByteArray(TemplateRtf).replace(popups + "}", popups + NoteParagraph + listing + "}");
    // The name is replaced last so that it changes in the title and in the listing just inserted.
    // A card name left hard coded in either place would fail this row.
    QTest::newRow("card name B") << "TK-4208" << true << false << true
                                 << QByteArray(TemplateRtf)
                                        .replace(popups + "}", popups + listing + "}")
                                        .replace("TK-4108", "TK-4208");
}

void TestHelpForms::helpRichText() {
    QFETCH(QString, cardNameA);
    QFETCH(bool, bSeries);
    QFETCH(bool, multiPort);
    QFETCH(bool, listsCards);
    QFETCH(QByteArray, expected);

    // The three switches are set explicitly from the row, so this test does not depend on their
    // defaults.
    THelpTextValues values = TemplateValues();
    values.CardName = cardNameA;
    values.bSeries = bSeries;
    values.MultiPort = multiPort;
    values.ListsInstalledCards = listsCards;
    QCOMPARE(HelpRichText(values), expected);
}

void TestHelpForms::rtfEscaped_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // Parentheses, the full stop and the number sign have no meaning in RTF and must come through
    // without escapes.
    QTest::newRow("plain ASCII unchanged")
        << "NORVALE TK-4108 (rev. 2) #1" << QByteArray("NORVALE TK-4108 (rev. 2) #1");
    // These three characters are RTF syntax; each gets a backslash in front, so a\b{c} becomes
    // a\\b\{c\}.
    QTest::newRow("backslash and braces") << "a\\b{c}" << QByteArray("a\\\\b\\{c\\}");
    QTest::newRow("Latin-1") << QString::fromUtf8("Caf\u00e9") << QByteArray("Caf\\u233?");
    QTest::newRow("Windows-1252 only") << QString::fromUtf8("\u20ac") << QByteArray("\\u8364?");
    QTest::newRow("above 32767 goes negative")
        << QString::fromUtf8("\uff21") << QByteArray("\\u-223?");
    // A character above U+FFFF is written as its two UTF-16 halves, each with its own substitute.
    // U+1F600 is D83D DE00, that is 55357 and 56832, and subtracting 65536 gives -10179 and -8704.
    QTest::newRow("outside the BMP")
        << QString::fromUtf8("\U0001F600") << QByteArray("\\u-10179?\\u-8704?");
}

void TestHelpForms::rtfEscaped() {
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(RtfEscaped(value), expected);
}

// The values here contain RTF syntax or characters with a special role in a QTextDocument. Each
// row states what the title must show, which is the value itself or the value with U+FFFD in some
// places.
void TestHelpForms::valuesCannotChangeTheStructure_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("card");
    // What the title shows of each value: characters that would end a paragraph become U+FFFD.
    QTest::addColumn<QString>("shownCompany");
    QTest::addColumn<QString>("shownCard");

    // For rows whose values must appear unchanged: the same strings fill the input columns and the
    // expected ones.
    const auto shownAsIs = [](const char* name, const QString& company, const QString& card) {
        QTest::newRow(name) << company << card << company << card;
    };
    // Taken as RTF, this would end the title's bold group and open a red one at 49.5 points, since
    // \fs counts half points.
    shownAsIs("closing the title group", "}{\\cf3\\fs99 X", "TK");
    // Unescaped, the three braces would close more groups than are open at that point, and the
    // rest of the text would be lost.
    shownAsIs("ending the document", "ACME", "}}}\\par");
    shownAsIs("control words", "\\b0\\cf2\\*\\info", "\\u65?");
    shownAsIs("non-ASCII", QString::fromUtf8("\u00c6r\u00f8 \u20ac"),
              QString::fromUtf8("\u65e5\U0001F600"));
    // U+2028 breaks a line within a block and U+0085 is an ordinary character to the document, so
    // neither starts a new block and both may stay.
    shownAsIs("line separators stay in the line", QString::fromUtf8("NOR\u2028VALE"),
              QString::fromUtf8("TK\u0085-4108"));

    const QString replacement(QChar::ReplacementCharacter);
    const QString paragraph(QChar::ParagraphSeparator);
    // QTextDocument uses these two noncharacters internally to mark where a frame begins and ends,
    // so they must not reach it as text.
    const QString frameStart(QChar(0xFDD0)), frameEnd(QChar(0xFDD1));
    QTest::newRow("paragraph separator") << "NOR" + paragraph + "VALE"
                                         << "TK-4108"
                                         << "NOR" + replacement + "VALE"
                                         << "TK-4108";
    QTest::newRow("frame marks") << "NORVALE"
                                 << "TK" + frameStart + "-41" + frameEnd + "08"
                                 << "NORVALE"
                                 << "TK" + replacement + "-41" + replacement + "08";
    // Combines both dangers: a frame mark with a closing brace as the company, and a card name
    // that is nothing but a paragraph separator.
    QTest::newRow("frame end closing the title")
        << frameEnd + "}" << paragraph << replacement + "}" << replacement;
}

void TestHelpForms::valuesCannotChangeTheStructure() {
    QFETCH(QString, company);
    QFETCH(QString, card);
    QFETCH(QString, shownCompany);
    QFETCH(QString, shownCard);

    THelpTextValues values = TemplateValues();
    values.CompanyName = company;
    values.CardName = card;
    // Turns the listing on so that the card name is tested in its second place too, in the middle
    // of a paragraph.
    values.ListsInstalledCards = true;
    QTextDocument hostile, plain;
    TRtfReader::Load(&hostile, HelpRichText(values));
    // The reference document uses harmless values and has no listing, which is why the hostile one
    // is expected to be longer.
    TRtfReader::Load(&plain, HelpRichText(TemplateValues()));

    const QString title = shownCompany + ' ' + shownCard + " Series Settings Program";
    // Compared through the block's text because toPlainText would turn U+2028 into a newline and
    // hide whether the character was kept.
    QCOMPARE(hostile.firstBlock().text(), title);
    // If a value had broken out of the title, the first fragment would end early or carry another
    // format. Bold at 16 points is what \b and \fs32 ask for.
    const QTextCharFormat titleFormat = hostile.firstBlock().begin().fragment().charFormat();
    QCOMPARE(titleFormat.fontWeight(), int(QFont::Bold));
    QCOMPARE(titleFormat.fontPointSize(), 16.0);
    // The listing ends in \par\par, which adds two blocks: its own and an empty one. A value that
    // started or swallowed a paragraph would change this number.
    QCOMPARE(hostile.blockCount(), plain.blockCount() + 2);
    QVERIFY(hostile.toPlainText().contains("To see a list of " + shownCard + " cards installed"));
    // Everything after the title renders exactly as for the template's values.
    const QList<TRun> hostileRuns = RunsOf(&hostile);
    const QList<TRun> plainRuns = RunsOf(&plain);
    // Starts at 1 because run 0 is the title, which differs by design. It stops at the end of the
    // plain runs because the hostile document goes on with the listing.
    for (qsizetype i = 1; i < plainRuns.size(); ++i) {
        QCOMPARE(hostileRuns.at(i).Text, plainRuns.at(i).Text);
        QCOMPARE(hostileRuns.at(i).Format, plainRuns.at(i).Format);
    }
}

void TestHelpForms::renderedFormats_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("backed");

    // Yellow and red do not read on the text's light grey; blue just does (4.55:1).
    const QColor grey(64, 64, 64), yellow(255, 255, 64), blue(64, 64, 255), red(255, 64, 64);
    // Sizes in the table are points, while \fs gives half points: \fs32 is 16 and \fs24 is 12.
    QTest::newRow("title") << "NORVALE TK-4108 Series Settings Program" << true << 16.0 << grey
                           << false;
    QTest::newRow("paragraph") << " provide information on configuring jumpers and switches."
                               << false << 12.0 << grey << false;
    QTest::newRow("Yellow circles") << "Yellow circles" << true << 12.0 << yellow << true;
    QTest::newRow("Blue circles") << "Blue circles" << true << 12.0 << blue << false;
    QTest::newRow("Red circles") << "Red circles" << true << 12.0 << red << true;
    // Not bold, unlike the entries above: these words sit in a group that sets only the colour,
    // after the bold group has closed.
    QTest::newRow("setup circles") << "setup circles" << false << 12.0 << yellow << true;
    QTest::newRow("calibration circles") << "calibration circles" << false << 12.0 << red << true;
    QTest::newRow("setup") << "setup" << false << 12.0 << yellow << true;
    QTest::newRow("features") << "features" << false << 12.0 << blue << false;
    QTest::newRow("calibration") << "calibration" << false << 12.0 << red << true;
}

void TestHelpForms::renderedFormats() {
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(qreal, points);
    QFETCH(QColor, colour);

    THelpForm form(nullptr, HelpRichText(TemplateValues()));
    const QList<TRun> runs = RunsOf(form.HelpRich()->document());
    // Checked over the whole document on each row, so a single fragment that fell back to another
    // font fails the test.
    for (const TRun& run : runs)
        QCOMPARE(run.Format.fontFamilies().toStringList(), QStringList{"Verdana"});
    // The whole text of a run must match. A search for part of it would find "setup circles" when
    // "setup" is wanted, and the two are separate entries in the table.
    const auto run = std::find_if(runs.begin(), runs.end(),
                                  [&](const TRun& candidate) { return candidate.Text == text; });
    QVERIFY2(run != runs.end(), qPrintable(text));
    QCOMPARE(run->Format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(run->Format.fontPointSize(), points);
    QCOMPARE(run->Format.foreground().color(), colour);
    // Every word reads on what it stands on, coloured words keeping their colour.
    const QColor page = form.HelpRich()->palette().color(QPalette::Base);
    // The ratios expected in contrastRatio_data and the backed column assume this page colour, so
    // changing it means working both out again.
    QCOMPARE(page, QColor(0xDD, 0xDD, 0xDD));
    QFETCH(bool, backed);
    // Asks for the property rather than a colour, since a run without a backing must have no brush
    // at all and simply show the page.
    QCOMPARE(run->Format.hasProperty(QTextFormat::BackgroundBrush), backed);
    const QColor background = backed ? run->Format.background().color() : page;
    QVERIFY2(ContrastRatio(colour, background) >= 4.5,
             qPrintable(QString::number(ContrastRatio(colour, background))));
}

void TestHelpForms::contrastRatio_data() {
    QTest::addColumn<QColor>("one");
    QTest::addColumn<QColor>("other");
    QTest::addColumn<double>("ratio");

    // The highest possible ratio: white has luminance 1 and black 0, and (1 + 0.05) / (0 + 0.05) =
    // 21. The next row swaps the arguments to show that their order does not matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("equal") << QColor(0xDD, 0xDD, 0xDD) << QColor(0xDD, 0xDD, 0xDD) << 1.0;
    QTest::newRow("yellow on the page") << QColor(255, 255, 64) << QColor(0xDD, 0xDD, 0xDD) << 1.27;
    // Just above the 4.5 limit, so blue needs no backing on the page. A slightly darker page would
    // tip it over.
    QTest::newRow("blue on the page") << QColor(64, 64, 255) << QColor(0xDD, 0xDD, 0xDD) << 4.55;
    QTest::newRow("red on the page") << QColor(255, 64, 64) << QColor(0xDD, 0xDD, 0xDD) << 2.55;
    QTest::newRow("grey text on the page")
        << QColor(64, 64, 64) << QColor(0xDD, 0xDD, 0xDD) << 7.63;
}

void TestHelpForms::contrastRatio() {
    QFETCH(QColor, one);
    QFETCH(QColor, other);
    QFETCH(double, ratio);
    // Rounded to two decimals, because the table gives the ratios to that precision.
    QCOMPARE(std::round(ContrastRatio(one, other) * 100) / 100, ratio);
}

void TestHelpForms::readableBacking_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("needsBacking");
    QTest::addColumn<bool>("darkBacking");

    const QColor page(0xDD, 0xDD, 0xDD);
    // Yellow and red both need a dark backing but not the same one: yellow still reads on grey 64,
    // while red reaches only about 3:1 there and needs a darker grey.
    QTest::newRow("yellow on light") << QColor(255, 255, 64) << page << true << true;
    QTest::newRow("red on light") << QColor(255, 64, 64) << page << true << true;
    QTest::newRow("blue on light reads") << QColor(64, 64, 255) << page << false << false;
    QTest::newRow("grey on light reads") << QColor(64, 64, 64) << page << false << false;
    // Neither colour is light, so a darker backing cannot help and a light one is expected.
    QTest::newRow("dark blue on dark") << QColor(0, 0, 128) << QColor(32, 32, 32) << true << false;
    // White reaches about 10:1 on grey 64, so the next lighter grey would read as well. Together
    // the checks in readableBacking leave 64 as the one level that passes for this row.
    QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << true << true;
}

// The backing reads, and is the lightest (or for light backings the darkest) grey that does, so
// that it stands out no more than it must.
void TestHelpForms::readableBacking() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(bool, needsBacking);
    QFETCH(bool, darkBacking);

    const std::optional<QColor> backing = ReadableBacking(text, background);
    // An empty result means that the text already reads on its background and must be left without
    // a backing.
    QCOMPARE(backing.has_value(), needsBacking);
    if (!backing)
        return;
    QVERIFY(ContrastRatio(text, *backing) >= 4.5);
    const int level = backing->red();
    // The level is taken from red alone, so this makes sure that green and blue equal it and the
    // backing is a neutral grey.
    QCOMPARE(*backing, QColor(level, level, level));
    QCOMPARE(level <= 64, darkBacking);
    // One step lighter must fail, which proves that the level is the lightest that reads. At 64,
    // the top of the dark range, the neighbour is not tried.
    if (darkBacking && level < 64)
        QVERIFY(ContrastRatio(text, QColor(level + 1, level + 1, level + 1)) < 4.5);
    // The mirror image for light backings: above 191 one step darker must fail, while a level of
    // 191 or less is accepted as it is.
    if (!darkBacking && level > 255 - 64)
        QVERIFY(ContrastRatio(text, QColor(level - 1, level - 1, level - 1)) < 4.5);
}

void TestHelpForms::renderedNote() {
    THelpTextValues values = TemplateValues();
    values.MultiPort = true;
    QTextDocument document;
    TRtfReader::Load(&document, HelpRichText(values));
    const QList<TRun> runs = RunsOf(&document);
    // The bold group makes "Note:" a run of its own, without the sentence that follows it.
    const auto note =
        std::find_if(runs.begin(), runs.end(), [](const TRun& run) { return run.Text == "Note:"; });
    QVERIFY(note != runs.end());
    QCOMPARE(note->Format.fontWeight(), int(QFont::Bold));
    QCOMPARE(note->Format.fontPointSize(), 16.0);
    QVERIFY(document.toPlainText().contains(
        QString::fromUtf8(" Make sure to set the jumpers for each option group \u2014 the "
                          "configuration options")));
    // Position in the plain text shows that the note follows the paragraph on popups, which ends
    // in "desire.".
    QVERIFY(document.toPlainText().indexOf("Note:") > document.toPlainText().indexOf("desire."));
}

void TestHelpForms::techSupportText() {
    // The company name must be filled in at two places, once in each paragraph. The hours and the
    // number come as one string that goes into the sentence unchanged.
    QCOMPARE(TechSupportText("NORVALE", "9-5 CET at +49 000 000"),
             QString("There are several ways to get technical support. First and fastest is to "
                     "skim the relevant sections of the manual. However, some questions require "
                     "personal assistance, and NORVALE stands ready to provide that help. You can "
                     "call us 9-5 CET at +49 000 000 for any of your product questions.\r\n\r\n"
                     "In order to provide the best and fastest support possible, we ask that you "
                     "be at your computer when you call, and have the NORVALE product manual and "
                     "Software Master CD at hand."));
}

void TestHelpForms::helpWindow() {
    QWidget owner;
    // Created on the heap because owner deletes it as its child; a form on the stack would be
    // declared after owner and tie the test to that order.
    auto* form = new THelpForm(&owner, HelpRichText(TemplateValues()));

    QCOMPARE(form->parent(), &owner);
    QVERIFY(form->isWindow());
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(form->isHidden());
    // With this attribute a close would destroy the form, and showing it again, as done below,
    // would use a deleted object.
    QVERIFY(!form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(form->objectName(), QString("HelpForm"));
    QCOMPARE(form->windowTitle(), QString("Instructions for Settings utility"));

    QLabel* label = form->HelpLabel();
    QCOMPARE(label->objectName(), QString("HelpLabel"));
    QCOMPARE(label->text(), QString("How to use this program"));
    QCOMPARE(label->font().family(), QString("Verdana"));
    QCOMPARE(label->font().pointSize(), 12);
    QVERIFY(label->font().bold());
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Guards against a label that cuts off its own text when the font turns out taller than
    // expected.
    QVERIFY(label->height() >= QFontMetrics(label->font()).height());

    QTextEdit* rich = form->HelpRich();
    QCOMPARE(rich->objectName(), QString("HelpRich"));
    QVERIFY(rich->isReadOnly());
    QCOMPARE(rich->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(rich->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(rich->palette().color(QPalette::Base), QColor(0xDD, 0xDD, 0xDD));
    // Shows that the control received rendered text: raw RTF would start with a brace.
    QVERIFY(rich->toPlainText().startsWith("NORVALE TK-4108 Series Settings Program\n"));

    QPushButton* start = form->StartButton();
    QCOMPARE(start->objectName(), QString("StartButton"));
    QCOMPARE(start->text(), QString("Start"));
    QVERIFY(start->isDefault());
    // No test step has set the focus, so this is the form's own choice and lets the Enter key
    // press Start at once.
    QCOMPARE(form->focusWidget(), start);

    // Closing, by the program or by the frame, only hides: shown again, the window is the same
    // native window.
    form->show();
    // winId creates the native window if there is none yet, while internalWinId below only reports
    // the current one. A window destroyed or recreated in between would therefore give a different
    // value.
    const WId native = form->winId();
    QVERIFY(form->close());
    QVERIFY(form->isHidden());
    form->show();
    // Closing the QWindow follows the path that the frame's close button takes, unlike
    // QWidget::close above.
    QVERIFY(form->windowHandle()->close());
    QVERIFY(form->isHidden());
    form->show();
    QCOMPARE(form->internalWinId(), native);
    QCOMPARE(owner.findChild<THelpForm*>(), form);
}

void TestHelpForms::helpGeometry() {
    THelpForm form(nullptr, HelpRichText(TemplateValues()));
    // The client size at scale 1, from which the scaled sizes in screenScale_data follow.
    QCOMPARE(form.size(), QSize(305, 138));
    QCOMPARE(form.HelpLabel()->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(form.HelpLabel()->width(), 305);
    // The text starts at 24 and leaves 41 below it for the button, so its height is the client
    // height less 65: 138 - 65 = 73.
    QCOMPARE(form.HelpRich()->geometry(), QRect(0, 24, 305, 73));
    QCOMPARE(form.StartButton()->geometry(), QRect(66, 105, 173, 25));

    // The user may resize it; the text follows, the button keeps its size near the bottom.
    form.show();
    form.resize(505, 238);
    QCOMPARE(form.HelpLabel()->width(), 505);
    // The text takes up the whole change in size: 100 more in height turns 73 into 173.
    QCOMPARE(form.HelpRich()->geometry(), QRect(0, 24, 505, 173));
    QCOMPARE(form.StartButton()->size(), QSize(173, 25));
    QCOMPARE(form.StartButton()->y(), 205);
    // The free width may be odd, so the centred position can be one pixel off either way.
    QVERIFY(qAbs(form.StartButton()->x() - (505 - 173) / 2) <= 1);
}

void TestHelpForms::screenScale_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("client");

    QTest::newRow("800 x 600") << QSize(800, 600) << 1.0 << QSize(305, 138);
    QTest::newRow("640 x 480 is raised to 1") << QSize(640, 480) << 1.0 << QSize(305, 138);
    // The factor is the screen width over 800: 1024 / 800 = 1.28. Sizes are rounded to the nearest
    // pixel, so 305 x 138 gives 390.4 and 176.64, that is 390 x 177.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.28 << QSize(390, 177);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 2.4 << QSize(732, 331);
    // By height the factor would be 2000 / 600, about 3.3. The width decides with 1600 / 800 = 2.
    QTest::newRow("tall screen takes the width") << QSize(1600, 2000) << 2.0 << QSize(610, 276);
}

// Rows give the main window's outer rectangle and the work area of its monitor. The expected
// corner centres the Help window on the main window and then moves it as far as needed to stay
// inside that work area.
void TestHelpForms::centredOnTheMainWindowsMonitor_data() {
    QTest::addColumn<QRect>("mainOuter");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QPoint>("corner");
    // The Help window's outer size at 1280 x 1024 with a small frame: 490 x 246.
    QTest::newRow("maximised at the origin")
        << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024) << QPoint(395, 389);
    QTest::newRow("maximised on a monitor to the right")
        << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 1024) << QPoint(2315, 389);
    QTest::newRow("on a monitor left of the origin")
        << QRect(-1280, 0, 1280, 1024) << QRect(-1280, 0, 1280, 1024) << QPoint(-885, 389);
    // Halves are cut off: 420 + 341 / 2 gives 590 and 330 + 399 / 2 gives 529.
    QTest::newRow("restored and moved")
        << QRect(420, 330, 831, 645) << QRect(0, 0, 1280, 1024) << QPoint(590, 529);
    // Centring would give a top of -600 + 199 = -401, which is raised to 27, where the work area
    // begins, and not to 0.
    QTest::newRow("main window above the work area: kept below the top panel")
        << QRect(0, -600, 831, 645) << QRect(0, 27, 1280, 997) << QPoint(170, 27);
    QTest::newRow("main window half off the left monitor: kept on it")
        << QRect(-700, 100, 831, 645) << QRect(0, 0, 1920, 1080) << QPoint(0, 299);
    // Centring would give a top of 799. The lowest top that keeps the window on the monitor is 720
    // - 246 = 474.
    QTest::newRow("main window off the bottom of a short monitor")
        << QRect(100, 600, 831, 645) << QRect(0, 0, 1280, 720) << QPoint(270, 474);
}

void TestHelpForms::centredOnTheMainWindowsMonitor() {
    QFETCH(QRect, mainOuter);
    QFETCH(QRect, workArea);
    QFETCH(QPoint, corner);
    const TMainPlace main{mainOuter.topLeft(), {workArea, workArea}};
    QCOMPARE(THelpForm::CentredCorner(QSize(490, 246), mainOuter.size(), main), corner);
}

// Passes the screen size in directly, so no real screen of that size is needed. Only the window
// grows: the button and the strips above and below the text keep their unscaled sizes.
void TestHelpForms::screenScale() {
    QFETCH(QSize, screen);
    QFETCH(double, factor);
    QFETCH(QSize, client);

    QVERIFY(qFuzzyCompare(THelpForm::ScreenScale(screen), factor));

    THelpForm form(nullptr, HelpRichText(TemplateValues()));
    form.ScaleToScreen(screen);
    QCOMPARE(form.size(), client);
    QCOMPARE(form.HelpRich()->geometry(), QRect(0, 24, client.width(), client.height() - 65));
    QCOMPARE(form.StartButton()->size(), QSize(173, 25));
    QCOMPARE(form.StartButton()->y(), client.height() - 33);
    QVERIFY(qAbs(form.StartButton()->x() - (client.width() - 173) / 2) <= 1);
}

void TestHelpForms::helpScalesWithScreenAndFonts_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("fontDpi");
    QTest::addColumn<QString>("client");

    // A font setting of 0 means that the second run gets no QT_FONT_DPI from this test.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 0 << "390x177";
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 0 << "732x331";
    QTest::newRow("640 x 480") << QSize(640, 480) << 0 << "305x138";
    // Larger fonts make layout pixels larger: the window keeps its size in them and so grows on
    // screen with its text, showing what it shows at 96 dpi.
    QTest::newRow("1024 x 768, fonts at 144 dpi") << QSize(1024, 768) << 144 << "390x177";
    QTest::newRow("1920 x 1080, fonts at 192 dpi") << QSize(1920, 1080) << 192 << "732x331";
    // At three times the size the window would be wider than the screen: it takes its width.
    QTest::newRow("640 x 480, fonts at 288 dpi") << QSize(640, 480) << 288 << "213x138";
}

// The screen of a running process cannot change size, so a second run of this suite gets an
// offscreen screen of the wanted size and checks the window there.
void TestHelpForms::helpScalesWithScreenAndFonts() {
    QFETCH(QSize, screen);
    QFETCH(int, fontDpi);
    QFETCH(QString, client);
    // The second run is told to run one other function only; this guard also keeps it from
    // starting further runs of itself.
    if (!ExpectedHelpSize.isEmpty())
        QSKIP("already the second run");

    // Removed with its contents when the test function ends, which is after the second run has
    // finished reading the file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile config(dir.filePath("screen.json"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1,)"
                                R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                                R"( "dpr": 1}]})")
                     .arg(screen.width())
                     .arg(screen.height())
                     .toUtf8());
    // Closing writes out what is still buffered, so the second run finds a complete file.
    config.close();

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    // Tells the second run both that it is one and which size to expect.
    environment.insert(ExpectedHelpSizeVariable, client);
    if (fontDpi)
        environment.insert("QT_FONT_DPI", QString::number(fontDpi));
    run.setProcessEnvironment(environment);
    // Puts errors and test results into one stream, so a failure below shows the full output of
    // the second run.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {"helpSizeOnThisScreen"});
    QVERIFY(run.waitForFinished(60000));
    const QByteArray output = run.readAll();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
    // A skipped test also ends with exit code 0, so the exit code alone would not show that the
    // size was compared. The text searched for contains the class and function names and must
    // follow any renaming.
    QVERIFY2(output.contains("PASS   : TestHelpForms::helpSizeOnThisScreen()"), output.constData());
}

void TestHelpForms::helpSizeOnThisScreen() {
    if (ExpectedHelpSize.isEmpty())
        QSKIP("runs only inside helpScalesWithScreenAndFonts");
    THelpForm form(nullptr, HelpRichText(TemplateValues()));
    QCOMPARE(QStringLiteral("%1x%2").arg(form.width()).arg(form.height()), ExpectedHelpSize);
}

// Clamped rows are those where centring would give negative coordinates. By client size, the last
// one comes to 40 + (205 - 305) / 2 = -10 and 30 + (38 - 138) / 2 = -20, so both are raised to 0.
void TestHelpForms::helpCentredOnMainWindowAtFirstShow_data() {
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<bool>("clamped");

    QTest::newRow("inside the screen") << QRect(100, 50, 701, 501) << false;
    QTest::newRow("odd differences truncate") << QRect(100, 50, 700, 500) << false;
    QTest::newRow("clamped at 0") << QRect(-300, -200, 400, 300) << true;
    QTest::newRow("main window smaller than the help") << QRect(40, 30, 205, 38) << true;
}

void TestHelpForms::helpCentredOnMainWindowAtFirstShow() {
    QFETCH(QRect, mainWindow);
    QFETCH(bool, clamped);

    TMainWindowFixture main;
    main.Window.setGeometry(mainWindow);
    // Belongs to main.Window, which deletes it at the end of the test.
    auto* form = new THelpForm(&main.Window, HelpRichText(TemplateValues()));
    form->show();

    // Outer sizes: the platform gives the window a frame, which is known once it is exposed; the
    // window is centred again then.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect outer = main.Window.frameGeometry();
    const QSize own = form->frameGeometry().size();
    const QPoint centred(outer.x() + (outer.width() - own.width()) / 2,
                         outer.y() + (outer.height() - own.height()) / 2);
    // Retries for a while because the second centring follows an event that may arrive after the
    // window counts as exposed.
    QTRY_COMPARE(form->pos(), clamped ? QPoint(0, 0) : centred);
    // The two centres can differ by a pixel in each direction through halving odd sizes, hence a
    // distance of up to 2.
    if (!clamped)
        QVERIFY((form->frameGeometry().center() - outer.center()).manhattanLength() <= 2);

    // Shown again, it stays where it was left.
    form->hide();
    // Moved while hidden to a place that centring would not produce, so a form that centres itself
    // on each show would fail.
    form->move(17, 23);
    form->show();
    QCOMPARE(form->pos(), QPoint(17, 23));
}

void TestHelpForms::helpKeys_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("starts");

    // Escape presses Start wherever the focus is, so leaving the window by keyboard also begins
    // the tour.
    QTest::newRow("Esc in the rich text") << "HelpRich" << int(Qt::Key_Escape) << true;
    QTest::newRow("Esc on the button") << "StartButton" << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter on the button") << "StartButton" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on the button") << "StartButton" << int(Qt::Key_Enter) << true;
    // Start is the default button, yet Enter pressed in the text must not trigger it.
    QTest::newRow("Enter in the rich text") << "HelpRich" << int(Qt::Key_Return) << false;
    QTest::newRow("other keys") << "StartButton" << int(Qt::Key_A) << false;
}

void TestHelpForms::helpKeys() {
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(bool, starts);

    THelpForm form(nullptr, HelpRichText(TemplateValues()));
    form.show();
    QSignalSpy clicks(form.StartButton(), &QPushButton::clicked);
    // Looked up by object name, so the names checked in helpWindow are also what makes this table
    // work.
    auto* widget = form.findChild<QWidget*>(target);
    QVERIFY(widget);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key));
    QCOMPARE(clicks.count(), starts ? 1 : 0);
    // The form hides exactly when Start was pressed, here without any main form set by the test.
    QCOMPARE(form.isHidden(), starts);
}

// The table describes which controls exist and which board should get the event. Only direct
// children of the client area count, and the first board among them wins.
void TestHelpForms::startButtonDeliversTour_data() {
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<int>("receiver");
    QTest::addColumn<bool>("central");

    // Each child of the main window's client area, in order; the receiver's index or -1.
    QTest::newRow("no board") << QStringList{"widget", "label"} << -1 << true;
    QTest::newRow("board alone") << QStringList{"board"} << 0 << true;
    QTest::newRow("other controls first") << QStringList{"widget", "label", "board"} << 2 << true;
    QTest::newRow("only the first board") << QStringList{"widget", "board", "board"} << 1 << true;
    QTest::newRow("nested board does not count") << QStringList{"nested", "board"} << 1 << true;
    // A main window without a central widget keeps its controls itself.
    QTest::newRow("no central widget") << QStringList{"widget", "board"} << 1 << false;
}

void TestHelpForms::startButtonDeliversTour() {
    QFETCH(QStringList, children);
    QFETCH(int, receiver);
    QFETCH(bool, central);

    TMainWindowFixture main;
    // takeCentralWidget gives up ownership, so the widget has to be deleted here. The client area
    // is then expected to be the main window itself.
    if (!central)
        delete main.Window.takeCentralWidget();
    QWidget* client = central ? main.Window.centralWidget() : &main.Window;
    QCOMPARE(THelpForm::MainClientArea(), client);
    QList<TTourBoard*> boards;
    for (const QString& kind : children) {
        if (kind == "board") {
            // Children are kept in the order of creation, so building them in the table's order is
            // what makes "first board" meaningful.
            boards.append(new TTourBoard(client));
        } else if (kind == "nested") {
            auto* panel = new QWidget(client);
            // Recorded like the others but placed one level deeper, so its count must stay 0.
            boards.append(new TTourBoard(panel));
        } else if (kind == "label") {
            new QLabel(client);
            // Placeholders for other controls keep an index in boards equal to the index in the
            // row, which receiver refers to.
            boards.append(nullptr);
        } else {
            new QWidget(client);
            boards.append(nullptr);
        }
    }
    auto* form = new THelpForm(&main.Window, HelpRichText(TemplateValues()));
    form->show();

    form->StartButton()->click();

    QVERIFY(form->isHidden());
    // Checked right after the click, without running the event loop from here, so the event must
    // already have been delivered. With a receiver of -1 no board may have counted one.
    for (qsizetype i = 0; i < boards.size(); ++i) {
        if (boards.at(i))
            QCOMPARE(boards.at(i)->Tours, i == receiver ? 1 : 0);
    }
}

void TestHelpForms::techWindow() {
    QWidget owner;
    const QString text = TechSupportText("NORVALE", "weekdays at 555");
    auto* form = new TTechForm(&owner, text);

    QCOMPARE(form->parent(), &owner);
    QVERIFY(form->isWindow());
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(form->isHidden());
    QCOMPARE(form->objectName(), QString("TechForm"));
    QCOMPARE(form->windowTitle(), QString("Technical Support"));
    // Qt sets this attribute once a widget has been moved explicitly. Unset, it leaves the
    // window's place to the platform, whereas the Help window is centred on the main window.
    QVERIFY(!form->testAttribute(Qt::WA_Moved));

    QPlainTextEdit* memo = form->TechMemo();
    QCOMPARE(memo->objectName(), QString("TechMemo"));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The text uses \r\n, but a text document reports its blocks joined by \n, so the expected
    // string is converted first.
    QCOMPARE(memo->toPlainText(), QString(text).replace("\r\n", "\n"));
    // Two paragraphs with an empty block between them, from the double line break in the text.
    QCOMPARE(memo->document()->blockCount(), 3);

    QPushButton* close = form->CloseButton();
    QCOMPARE(close->objectName(), QString("CloseButton"));
    QCOMPARE(close->text(), QString("Close"));
    QCOMPARE(form->focusWidget(), close);

    QCOMPARE(form->size(), QSize(305, 122));
    // The memo leaves 33 pixels at the bottom: 8 of space and the 25 of the button, which sits
    // flush with the lower edge.
    QCOMPARE(memo->geometry(), QRect(0, 0, 305, 89));
    QCOMPARE(close->geometry(), QRect(116, 97, 73, 25));

    form->show();
    form->resize(405, 222);
    // As in the Help window, the text takes the extra space and the button keeps its size: 222 -
    // 33 = 189, and the button moves to 222 - 25 = 197.
    QCOMPARE(memo->geometry(), QRect(0, 0, 405, 189));
    QCOMPARE(close->size(), QSize(73, 25));
    QCOMPARE(close->y(), 197);

    // Closing by the frame hides; shown again, it is the same native window.
    const WId native = form->winId();
    QVERIFY(form->windowHandle()->close());
    QVERIFY(form->isHidden());
    form->show();
    QCOMPARE(form->internalWinId(), native);
}

void TestHelpForms::techEscapePressesClose() {
    TTechForm form(nullptr, TechSupportText("NORVALE", "now"));
    form.show();
    QSignalSpy clicks(form.CloseButton(), &QPushButton::clicked);
    // The focus goes to the memo on purpose: Escape has to reach the Close button from there and
    // not be used up by the text control.
    form.TechMemo()->setFocus();
    QTest::keyClick(form.TechMemo(), Qt::Key_Escape);
    QCOMPARE(clicks.count(), 1);
}

// The .moc include has to stay below the classes, because TTourBoard and TestHelpForms use
// Q_OBJECT in a source file and the generated code needs their full definitions.
SETUP_TEST_MAIN(TestHelpForms)
#include "tst_helpforms.moc"
