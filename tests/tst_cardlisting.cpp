/*
 * Checks the window that lists installed cards, the menu command that reopens it and the header
 * text, all of which TSetupSupporter builds. A case makes a TFixture, sets the supporter's
 * properties and card callback, starts the build directly or through the idle handler, then reads
 * the widgets back. Some state outlives a fixture: the loaded driver library with its card count
 * and call counter, and the application singleton. So in the fake driver build the order of the
 * test functions matters, and so does the first data row.
 */
#include "TestMain.h"
#include "TestSupport.h"

#include "Anchors.h"
#include "LLQUELDRV.h"
#include "TPCIForm.h"
#include "TSetupSupporter.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <dlfcn.h>

#include <limits>
#include <stdexcept>

using namespace SetupEnums;

// Built twice: here the loader finds no card driver; built with FAKE_DRIVER_DIR the loader finds
// the fake driver there, whose card count each case sets.

namespace {

// Whether the process holds the driver library, asked without loading it.
bool DriverLoaded() {
    // RTLD_NOLOAD yields a handle only when the library is already resident. A handle obtained
    // this way still adds a reference, so it must be closed again or the library could never be
    // unloaded.
    void* handle = dlopen(LLQUELDRV::DriverLibraryName(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

#ifdef FAKE_DRIVER_DIR
// A control of the fake driver; the library is loaded by then.
template <typename Function> Function FakeControl(const char* name) {
    // Closing the handle below drops only the reference taken here. The function pointer stays
    // usable because the load made earlier still holds the library.
    void* handle = dlopen(LLQUELDRV::DriverLibraryName(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        qFatal("the fake driver is not loaded");
    auto* function = reinterpret_cast<Function>(dlsym(handle, name));
    dlclose(handle);
    if (!function)
        qFatal("the fake driver lacks %s", name);
    return function;
}

// The cast in FakeControl is unchecked, so the signature given here must match the one the library
// exports. The count stays set for later rows and cases until it is set again.
void FakeSetNumCards(std::int32_t count) {
    FakeControl<void (*)(std::int32_t)>("FakeSetNumCards")(count);
}

// The counter runs on across cases, so callers compare against a value read beforehand instead of
// expecting a fixed number.
int FakeGetNumCardsCalls() {
    return FakeControl<int (*)()>("FakeGetNumCardsCalls")();
}
#endif

// A main window with the template's menu, whose file menu caption a case may change.
struct TFixture {
    // QMainWindow::menuBar() creates a menu bar on demand, so a window without a menu is obtained
    // only by not calling it. FileMenu and Exit then stay null.
    explicit TFixture(const QString& fileCaption = QStringLiteral("&File"), bool withMenu = true) {
        Window.setCentralWidget(new QWidget(&Window));
        Window.resize(640, 480);
        if (withMenu) {
            FileMenu = Window.menuBar()->addMenu(fileCaption);
            Exit = FileMenu->addAction(QStringLiteral("&Exit"));
            Window.menuBar()->addMenu(QStringLiteral("&Help"));
        }
        TApplication::Instance()->setMainForm(&Window);
        Supporter = new TSetupSupporter(&Window);
        Supporter->setCompanyName(QStringLiteral("NORVALE"));
        Supporter->setCardNameA(QStringLiteral("TK-4108"));
        Supporter->setCardNameB(QStringLiteral("TK-4208"));
        Supporter->setChannels(0);
    }
    // The application singleton outlives the fixture. The idle handler may have captured the
    // fixture by reference and the main form points at Window, so both are cleared before the
    // members are destroyed.
    ~TFixture() {
        TApplication::Instance()->setOnIdle(nullptr);
        TApplication::Instance()->setMainForm(nullptr);
    }

    // Describes card i as Descriptions[i], recording every index asked for.
    void DescribeCards(const QStringList& descriptions) {
        // QStringList::value() returns an empty string for an index out of range, so a list that
        // is too short, even an empty one, is allowed. The index is recorded in any case.
        Supporter->setOnGetCardString([this, descriptions](QObject* sender, std::int32_t index) {
            Asked.append(index);
            Senders.append(sender);
            return descriptions.value(index);
        });
    }

    // The search by object name goes through all descendants, so it finds the command inside the
    // file menu. An empty result means that no command was added.
    QList<QAction*> DisplayCommands() const {
        return Window.findChildren<QAction*>(QStringLiteral("DisplayPCI"));
    }

    // Valid only after a build that created the form; PCIForm() is null before that.
    QString Listing() const { return Supporter->PCIForm()->PCIMemo()->toPlainText(); }
    QString Header() const { return Supporter->HeaderLabel()->text(); }

    QMainWindow Window;
    QMenu* FileMenu = nullptr;
    QAction* Exit = nullptr;
    TSetupSupporter* Supporter;
    QList<int> Asked;
    QList<QObject*> Senders;
};

} // namespace

// Qt Test runs the slots in the order they are declared. templateLeavesTheDriverAlone needs the
// driver unloaded, so it must precede listing; eventErrorEndsTheBuild sets the fake's count first,
// so it needs listing to have loaded the library.
class TestCardListing : public QObject {
    Q_OBJECT

private slots:
#ifdef FAKE_DRIVER_DIR
    void initTestCase();
    void templateLeavesTheDriverAlone();
    void listing_data();
    void listing();
    void eventErrorEndsTheBuild();
#else
    void absentDriver_data();
    void absentDriver();
    void fileMenuCommand_data();
    void fileMenuCommand();
    void windowLayout();
    void commandAndCloseButton();
#endif
};

#ifdef FAKE_DRIVER_DIR

void TestCardListing::initTestCase() {
    // The loader takes its search path from the environment at process start, so it cannot be set
    // from in here. The comparison is exact: the fake's directory must be the whole path.
    QVERIFY2(qEnvironmentVariable("LD_LIBRARY_PATH") == QStringLiteral(FAKE_DRIVER_DIR),
             "run through ctest, which sets the loader's search path to " FAKE_DRIVER_DIR);
    QVERIFY(!DriverLoaded());
}

// No card callback is set here, and that is what keeps the build from loading the driver, creating
// the form or adding the command.
void TestCardListing::templateLeavesTheDriverAlone() {
    TFixture fixture;
    fixture.Supporter->BuildWindows();
    QVERIFY(!DriverLoaded());
    QVERIFY(!LLQUELDRV::DriverAvailable);
    QVERIFY(!fixture.Supporter->PCIForm());
    QVERIFY(fixture.DisplayCommands().isEmpty());
    QCOMPARE(fixture.Header(), QString("TK-4108 Series Settings Program"));
}

void TestCardListing::listing_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<bool>("useCardNameB");
    QTest::addColumn<bool>("series");
    // How many callbacks are expected; the indices must be 0 up to this number less one.
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("header");

    // The first row finds the library not yet loaded and the fake's count still at 0.
    QTest::newRow("no card") << 0 << QStringList{"unused"} << false << true << 0 << "No Card Found"
                             << "No TK-4108 Series Card Found";
    // All three cards are asked for, but the empty description leaves no blank line: two lines are
    // listed.
    QTest::newRow("three cards, middle one empty")
        << 3 << QStringList{"TK-4108 #0 at D000", "", "TK-4108 #2 at E000"} << false << true << 3
        << "TK-4108 #0 at D000\nTK-4108 #2 at E000"
        << "TK-4108 Series Settings Program";
    // The driver reports one card, yet the header says none: the header follows the lines listed,
    // not the driver's count.
    QTest::newRow("one card, empty description")
        << 1 << QStringList{""} << false << true << 1 << "No Card Found"
        << "No TK-4108 Series Card Found";
    // Without the series flag the header is "No TK-4108 Found", which drops "Card" as well as
    // "Series".
    QTest::newRow("every description empty, no series")
        << 2 << QStringList{"", ""} << false << false << 2 << "No Card Found"
        << "No TK-4108 Found";
    QTest::newRow("card name B, found") << 2 << QStringList{"a", "b"} << true << true << 2 << "a\nb"
                                        << "TK-4208 Series Settings Program";
    QTest::newRow("card name B, not found")
        << 1 << QStringList{""} << true << true << 1 << "No Card Found"
        << "No TK-4208 Series Card Found";
    QTest::newRow("no series, found") << 1 << QStringList{"a"} << false << false << 1 << "a"
                                      << "TK-4108 Settings Program";
    // A negative count is handled like zero: no description is asked for.
    QTest::newRow("driver error") << -1 << QStringList{"unused"} << false << true << 0
                                  << "No Card Found"
                                  << "No TK-4108 Series Card Found";

    const int limit = TSetupSupporter::MaxListedCards;
    QStringList everyCard;
    for (int index = 0; index < limit; ++index)
        everyCard.append(QStringLiteral("TK-4108 #%1").arg(index));
    // The limit itself is still listed in full. One card more is not cut down to the limit but
    // refused whole, so the next row expects 0 callbacks.
    QTest::newRow("as many cards as the listing takes")
        << limit << everyCard << false << true << limit << everyCard.join(QLatin1Char('\n'))
        << "TK-4108 Series Settings Program";
    // A count no machine can hold is a driver's fault, and nothing is asked of it.
    QTest::newRow("one card more than the listing takes")
        << limit + 1 << everyCard << false << true << 0 << "No Card Found"
        << "No TK-4108 Series Card Found";
    QTest::newRow("largest count the driver can give")
        << std::numeric_limits<std::int32_t>::max() << everyCard << false << true << 0
        << "No Card Found"
        << "No TK-4108 Series Card Found";
}

void TestCardListing::listing() {
    QFETCH(int, cards);
    QFETCH(QStringList, descriptions);
    QFETCH(bool, useCardNameB);
    QFETCH(bool, series);
    QFETCH(int, asked);
    QFETCH(QString, listing);
    QFETCH(QString, header);

    // FakeSetNumCards aborts the run while the library is not loaded, so the first row cannot set
    // a count and must be one that expects 0 cards. Its own BuildWindows call loads the library
    // for the later rows.
    const bool firstLoad = !DriverLoaded();
    if (!firstLoad)
        FakeSetNumCards(cards);
    const int callsBefore = firstLoad ? 0 : FakeGetNumCardsCalls();
    TFixture fixture;
    fixture.Supporter->setUseCardNameB(useCardNameB);
    fixture.Supporter->setBSeries(series);
    fixture.DescribeCards(descriptions);
    fixture.Supporter->BuildWindows();

    QVERIFY(LLQUELDRV::DriverAvailable);
    // One build asks the driver for its count exactly once.
    QCOMPARE(FakeGetNumCardsCalls(), callsBefore + 1);
    // Each card is asked for once and in ascending order; with asked at 3 this is 0, 1, 2.
    QList<int> expectedAsked;
    for (int index = 0; index < asked; ++index)
        expectedAsked.append(index);
    QCOMPARE(fixture.Asked, expectedAsked);
    for (QObject* sender : fixture.Senders)
        QCOMPARE(sender, fixture.Supporter);
    QCOMPARE(fixture.Listing(), listing);
    QCOMPARE(fixture.Header(), header);
    QVERIFY(fixture.Supporter->PCIForm()->isVisible());
    QVERIFY(fixture.Supporter->ShowHelpPending());
}

void TestCardListing::eventErrorEndsTheBuild() {
    TMessageBoxRecorder boxes;
    FakeSetNumCards(3);
    TFixture fixture;
    // Index 1 is recorded before the throw, so Asked shows the failing card too, and the missing 2
    // proves that the loop ended there.
    fixture.Supporter->setOnGetCardString([&fixture](QObject*, std::int32_t index) {
        fixture.Asked.append(index);
        if (index == 1)
            throw std::runtime_error("card 1 does not answer");
        return QStringLiteral("card %1").arg(index);
    });
    // The build is started from the idle handler so that the exception leaves through the
    // application, which reports it in a message box. A direct call would throw into the test.
    TApplication::Instance()->setOnIdle(
        [&fixture](TApplication* application) { fixture.Supporter->AppIdle(application); });

    // The wait ends at the first box or at the time limit; the size check that follows tells the
    // two apart.
    RunEventLoop(5000, [&boxes] { return !boxes.Requests().isEmpty(); });
    QCOMPARE(boxes.Requests().size(), 1);
    QCOMPARE(boxes.Requests().first().Text, QString("card 1 does not answer"));
    QCOMPARE(boxes.Requests().first().Icon, QMessageBox::Critical);
    QCOMPARE(fixture.Asked, (QList<int>{0, 1}));
    // Built up to the failing card; the later steps did not happen.
    QCOMPARE(fixture.DisplayCommands().size(), 1);
    QVERIFY(fixture.Supporter->PCIForm()->isVisible());
    QCOMPARE(fixture.Listing(), QString("card 0"));
    // The header is written only after the listing is complete, so it is still empty.
    QCOMPARE(fixture.Header(), QString());
    QVERIFY(!fixture.Supporter->ShowHelpPending());
    QVERIFY(!fixture.Supporter->TimerActive());
    // The idle handler is gone although the build failed, so the next idle does not start it
    // again.
    QVERIFY(!TApplication::Instance()->OnIdle());
}

#else

void TestCardListing::absentDriver_data() {
    QTest::addColumn<bool>("useCardNameB");
    QTest::addColumn<bool>("series");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");

    QTest::newRow("card name A") << false << true << "No TK-4108 Series Card Found"
                                 << "Display TK-4108 Cards Installed"
                                 << "TK-4108 Cards installed";
    // The series flag changes only the header; command and caption are the same as in the row
    // above.
    QTest::newRow("bSeries false") << false << false << "No TK-4108 Found"
                                   << "Display TK-4108 Cards Installed"
                                   << "TK-4108 Cards installed";
    QTest::newRow("UseCardNameB") << true << true << "No TK-4208 Series Card Found"
                                  << "Display TK-4208 Cards Installed"
                                  << "TK-4208 Cards installed";
}

void TestCardListing::absentDriver() {
    QFETCH(bool, useCardNameB);
    QFETCH(bool, series);
    QFETCH(QString, header);
    QFETCH(QString, command);
    QFETCH(QString, caption);

    TMessageBoxRecorder boxes;
    TFixture fixture;
    fixture.Supporter->setUseCardNameB(useCardNameB);
    fixture.Supporter->setBSeries(series);
    // The callback must be set for the build to attempt a listing at all. With no driver it is
    // never called.
    fixture.DescribeCards({QStringLiteral("never asked")});
    fixture.Supporter->BuildWindows();

    QVERIFY2(!DriverLoaded(), "no card driver may be on the loader's search path");
    QVERIFY(!LLQUELDRV::DriverAvailable);
    QVERIFY(fixture.Asked.isEmpty());
    // A missing driver is not reported as an error; the listing and header alone tell the user.
    QVERIFY(boxes.Requests().isEmpty());
    TPCIForm* form = fixture.Supporter->PCIForm();
    QVERIFY(form);
    QCOMPARE(form->parent(), &fixture.Window);
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(fixture.Listing(), QString("No Card Found"));
    QCOMPARE(fixture.Header(), header);
    QCOMPARE(fixture.DisplayCommands().size(), 1);
    QCOMPARE(fixture.DisplayCommands().first()->text(), command);
    QVERIFY(fixture.Supporter->ShowHelpPending());
}

void TestCardListing::fileMenuCommand_data() {
    QTest::addColumn<QString>("fileCaption");
    QTest::addColumn<bool>("withMenu");
    QTest::addColumn<bool>("added");

    // The file menu is recognised by its exact caption, ampersand and letter case included, as the
    // next two rows show.
    QTest::newRow("&File") << "&File" << true << true;
    QTest::newRow("File without ampersand") << "File" << true << false;
    QTest::newRow("other letter case") << "&file" << true << false;
    QTest::newRow("no main menu") << "" << false << false;
}

void TestCardListing::fileMenuCommand() {
    QFETCH(QString, fileCaption);
    QFETCH(bool, withMenu);
    QFETCH(bool, added);

    TFixture fixture(fileCaption, withMenu);
    fixture.DescribeCards({});
    fixture.Supporter->BuildWindows();

    const QList<QAction*> commands = fixture.DisplayCommands();
    QCOMPARE(commands.size(), added ? 1 : 0);
    if (withMenu) {
        const QList<QAction*> items = fixture.FileMenu->actions();
        // With the command added the menu holds the command, then Exit; otherwise Exit alone.
        QCOMPARE(items.size(), added ? 2 : 1);
        QCOMPARE(items.last(), fixture.Exit);
        if (added) {
            QCOMPARE(items.first(), commands.first());
            QCOMPARE(commands.first()->parent(), fixture.FileMenu);
        }
    }
    // The window is built and opens either way.
    QVERIFY(fixture.Supporter->PCIForm()->isVisible());
}

void TestCardListing::windowLayout() {
    TFixture fixture;
    fixture.DescribeCards({});
    fixture.Supporter->BuildWindows();
    TPCIForm* form = fixture.Supporter->PCIForm();
    QPlainTextEdit* memo = form->PCIMemo();
    QPushButton* button = form->CloseButton();

    QCOMPARE(form->objectName(), QString("PCIForm"));
    QVERIFY(form->isWindow());
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form->size(), QSize(305, 122));
    QCOMPARE(memo->objectName(), QString("PCIMemo"));
    QCOMPARE(memo->geometry(), QRect(0, 0, 305, 89));
    QCOMPARE(memo->font().family(), QString("Tahoma"));
    QCOMPARE(memo->font().pointSize(), 10);
    QVERIFY(memo->font().bold());
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(button->objectName(), QString("CloseButton"));
    QCOMPARE(button->text(), QString("Close"));
    QCOMPARE(button->geometry(), QRect(115, 97, 73, 25));
    // The button directly follows the form in the focus chain, so it comes before the memo.
    QCOMPARE(form->nextInFocusChain(), button);
    QVERIFY(memo->isVisible());
    QVERIFY(button->isVisible());
    QCOMPARE(AnchorsOf(memo), akLeft | akTop | akRight | akBottom);
    // Anchored to neither side, the button has no fixed horizontal position, so only its y is
    // checked after the resize.
    QCOMPARE(AnchorsOf(button), TAnchors(akBottom));

    // The list grows with the window; the button keeps its distance to the bottom.
    form->resize(405, 222);
    // The form grows by 100 both ways: the memo goes from 305 by 89 to 405 by 189, and the
    // button's top from 97 to 197. The comparison is retried in case the anchors are applied
    // through the event loop.
    QTRY_COMPARE(memo->geometry(), QRect(0, 0, 405, 189));
    QCOMPARE(button->y(), 197);
}

void TestCardListing::commandAndCloseButton() {
    TFixture fixture;
    fixture.DescribeCards({});
    fixture.Supporter->BuildWindows();
    TPCIForm* form = fixture.Supporter->PCIForm();

    form->CloseButton()->click();
    QVERIFY(form->isHidden());
    fixture.DisplayCommands().first()->trigger();
    QVERIFY(form->isVisible());

    // The key goes to the memo, not the form, so Escape must also work while the list has the
    // focus.
    QTest::keyClick(form->PCIMemo(), Qt::Key_Escape);
    QVERIFY(form->isHidden());
    fixture.DisplayCommands().first()->trigger();
    QVERIFY(form->isVisible());
    // Closing by the frame hides the window; it lives as long as the main window, and so does
    // its native window.
    QPointer<TPCIForm> alive = form;
    // internalWinId() only reports the native window, whereas winId() would create one if it were
    // absent and so hide its loss. An equal id after the close shows that the window was kept.
    const WId native = form->internalWinId();
    QVERIFY(native != 0);
    // Closing the QWindow takes the route of the window frame, unlike the button and the Escape
    // key above.
    QVERIFY(form->windowHandle()->close());
    QCoreApplication::processEvents();
    QVERIFY(alive);
    QVERIFY(form->isHidden());
    QCOMPARE(form->internalWinId(), native);
    QCOMPARE(fixture.Listing(), QString("No Card Found"));
}

#endif

SETUP_TEST_MAIN(TestCardListing)
#include "tst_cardlisting.moc"
