/*
 * Tests TSetupSupporter from its default properties to the windows it builds: a header label, the
 * Help and Tech forms and, once a card string callback is set, a PCI form. Most tests use
 * TFixture, which registers a main window with the shared TApplication and gives the supporter its
 * texts. The build is started either by calling BuildWindows directly or by the idle hook, which
 * calls AppIdle from a running event loop. Building also starts a timer whose first tick shows the
 * Help window, so checks on the pending state must come before events are processed.
 */
#include "TestMain.h"
#include "TestSupport.h"

#include "THelpForm.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"

#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>

namespace {

// Counts the timers asked for and can refuse them, as a system out of timers would.
class TTestSupporter : public TSetupSupporter {
public:
    // The counter belongs to the caller, so it can still be read after the supporter is deleted,
    // and it must outlive the supporter. With null nothing is counted.
    explicit TTestSupporter(QObject* owner = nullptr, int* starts = nullptr)
        : TSetupSupporter(owner), FStarts(starts) {}

    // Must be set before the windows are built, because the build asks for the timer.
    bool RefuseTimers = false;
    int Interval = 0;

protected:
    // Counts and records the request before deciding on it, so refused timers are counted too.
    // Returning 0 is how QObject::startTimer reports failure.
    int StartTimerId(int interval) override {
        if (FStarts)
            ++*FStarts;
        Interval = interval;
        return RefuseTimers ? 0 : TSetupSupporter::StartTimerId(interval);
    }

private:
    int* FStarts;
};

// The program's main window as the supporter meets it, with the template's values.
struct TFixture {
    TFixture() {
        // The header label is placed on the central widget, so the window needs one before the
        // build.
        Window.setCentralWidget(new QWidget(&Window));
        Window.resize(640, 480);
        TApplication::Instance()->setMainForm(&Window);
        // The window owns the supporter as its child and deletes it, so the fixture must not.
        Supporter = new TTestSupporter(&Window, &TimerStarts);
        Supporter->setCompanyName("NORVALE");
        Supporter->setCardNameA("TK-4108");
        Supporter->setCardNameB("TK-4208");
        Supporter->setCallHow("weekdays 8-17 CET at +49 000 0000");
        Supporter->setChannels(0);
    }
    // This body runs before the members are destroyed, so the application lets go of the hook and
    // the window while both still point to live objects. Without it the next test would inherit
    // them.
    ~TFixture() {
        TApplication::Instance()->setOnIdle(nullptr);
        TApplication::Instance()->setMainForm(nullptr);
    }

    // As the template hooks it up at start-up; the loop then reaches its first idle moment.
    void HookIdle() {
        // A local copy lets the lambda capture the supporter itself instead of the fixture.
        TSetupSupporter* supporter = Supporter;
        TApplication::Instance()->setOnIdle(
            [supporter](TApplication* application) { supporter->AppIdle(application); });
    }

    // Declared before Window on purpose: members are destroyed in reverse order, so the counter
    // still exists while Window deletes the supporter that points to it.
    int TimerStarts = 0;
    QMainWindow Window;
    TTestSupporter* Supporter;
};

} // namespace

class TestSetupSupporter : public QObject {
    Q_OBJECT

private slots:
    void valuesAfterCreate();
    void propertiesRoundTrip_data();
    void propertiesRoundTrip();
    void cardNameAndHeader_data();
    void cardNameAndHeader();

    void buildsOnceAtFirstIdleMoment();
    void headerLabel();
    void windowsBelongToTheMainWindow();
    void cardNameReachesEveryText();
    void firstTickShowsHelpAndStopsTimer();
    void helpOpensCentredOnMainWindow();
    void failingTimerReportsAndLeavesHelpHidden();
    void buildErrorStopsTheBuild();
    void beginCalibHookRestartsTimer();
    void destroyingStopsTheTimer();
    void closeButtonHidesItsWindow();
    void windowsCarryTheWindowIcon_data();
    void windowsCarryTheWindowIcon();
};

// Uses a bare supporter with no owner, main window or build. Reading through property() also
// checks that each name is known to the meta-object system.
void TestSetupSupporter::valuesAfterCreate() {
    TSetupSupporter supporter;
    QCOMPARE(supporter.property("CompanyName").toString(), QString());
    QCOMPARE(supporter.property("CardNameA").toString(), QString());
    QCOMPARE(supporter.property("CardNameB").toString(), QString());
    QCOMPARE(supporter.property("UseCardNameB").toBool(), false);
    QCOMPARE(supporter.property("CallHow").toString(), QString());
    QCOMPARE(supporter.property("MultiPort").toBool(), false);
    QCOMPARE(supporter.property("Channels").value<quint8>(), quint8(8));
    QCOMPARE(supporter.property("ChangeButtons").toBool(), true);
    QCOMPARE(supporter.property("bSeries").toBool(), true);
    QVERIFY(!supporter.OnGetCardString());
    QVERIFY(!supporter.OnGetCalibString());
    QVERIFY(!supporter.HelpForm());
    QVERIFY(!supporter.TechForm());
    QVERIFY(!supporter.PCIForm());
    QVERIFY(!supporter.HeaderLabel());
    QVERIFY(!supporter.ShowHelpPending());
    QVERIFY(!supporter.TimerActive());
}

void TestSetupSupporter::propertiesRoundTrip_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("CompanyName") << QByteArray("CompanyName") << QVariant("NORVALE");
    QTest::newRow("CardNameA") << QByteArray("CardNameA") << QVariant("TK-4108");
    QTest::newRow("CardNameB") << QByteArray("CardNameB") << QVariant("TK-4208");
    QTest::newRow("UseCardNameB") << QByteArray("UseCardNameB") << QVariant(true);
    QTest::newRow("CallHow") << QByteArray("CallHow") << QVariant("at noon");
    QTest::newRow("MultiPort") << QByteArray("MultiPort") << QVariant(true);
    // fromValue keeps the type quint8, so the value read back is compared with one of the same
    // type. 255 is the top of its range.
    QTest::newRow("Channels") << QByteArray("Channels") << QVariant::fromValue(quint8(255));
    QTest::newRow("ChangeButtons") << QByteArray("ChangeButtons") << QVariant(false);
    QTest::newRow("bSeries") << QByteArray("bSeries") << QVariant(false);
}

void TestSetupSupporter::propertiesRoundTrip() {
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    TSetupSupporter supporter;
    QVERIFY(supporter.setProperty(name, value));
    QCOMPARE(supporter.property(name), value);
    // setProperty on an undeclared name would quietly create a dynamic property that reads back
    // correctly. An empty list proves that the name is a declared one.
    QVERIFY(supporter.dynamicPropertyNames().isEmpty());
}

void TestSetupSupporter::cardNameAndHeader_data() {
    QTest::addColumn<bool>("useCardNameB");
    QTest::addColumn<bool>("bSeries");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("header");

    QTest::newRow("template") << false << true << true << "TK-4108 Series Settings Program";
    QTest::newRow("bSeries false") << false << false << true << "TK-4108 Settings Program";
    QTest::newRow("card name B") << true << true << true << "TK-4208 Series Settings Program";
    QTest::newRow("not found") << false << true << false << "No TK-4108 Series Card Found";
    // Without the series wording the word "Card" goes as well, so this caption is not simply the
    // row above with "Series" removed.
    QTest::newRow("not found, no series") << false << false << false << "No TK-4108 Found";
    QTest::newRow("not found, card name B")
        << true << true << false << "No TK-4208 Series Card Found";
}

void TestSetupSupporter::cardNameAndHeader() {
    QFETCH(bool, useCardNameB);
    QFETCH(bool, bSeries);
    QFETCH(bool, found);
    QFETCH(QString, header);

    TSetupSupporter supporter;
    supporter.setCardNameA("TK-4108");
    supporter.setCardNameB("TK-4208");
    supporter.setUseCardNameB(useCardNameB);
    supporter.setBSeries(bSeries);
    QCOMPARE(supporter.CardName(), QString(useCardNameB ? "TK-4208" : "TK-4108"));
    // The caption depends on the properties and the argument alone, so it can be checked without
    // building windows.
    QCOMPARE(supporter.HeaderCaption(found), header);
}

void TestSetupSupporter::buildsOnceAtFirstIdleMoment() {
    TMessageBoxRecorder boxes;
    TFixture fixture;
    fixture.HookIdle();
    // Setting the hook builds nothing by itself; that waits until the loop is idle.
    QVERIFY(!fixture.Supporter->HelpForm());

    // A real event loop: only a loop that waits for events has idle moments.
    RunEventLoop(5000, [&fixture] { return fixture.Supporter->HelpForm() != nullptr; });
    QVERIFY(fixture.Supporter->HelpForm());
    // The handler is removed once it has run. If it stayed, the next idle moment would call the
    // build again.
    QVERIFY(!TApplication::Instance()->OnIdle());
    QVERIFY(fixture.Supporter->TechForm());
    // No card string callback is set here, so there is no PCI form.
    QVERIFY(!fixture.Supporter->PCIForm());
    QVERIFY(fixture.Supporter->HeaderLabel());
    // Counting the children would reveal a second build, which the getters alone could not show.
    QCOMPARE(fixture.Window.findChildren<QLabel*>("HeaderLabel").size(), 1);
    QCOMPARE(fixture.Window.findChildren<THelpForm*>().size(), 1);
    QVERIFY(boxes.Requests().isEmpty());
    QCOMPARE(fixture.Supporter->Interval, 100);
}

void TestSetupSupporter::headerLabel() {
    TFixture fixture;
    // isVisible is true only if the parents are shown too, so the window must be shown before the
    // label is checked.
    fixture.Window.show();
    fixture.Supporter->BuildWindows();

    QLabel* label = fixture.Supporter->HeaderLabel();
    QWidget* client = fixture.Window.centralWidget();
    QCOMPARE(label->objectName(), QString("HeaderLabel"));
    QCOMPARE(label->parentWidget(), client);
    QCOMPARE(label->text(), QString("TK-4108 Series Settings Program"));
    // family() gives the name that was asked for, not the font found in its place, so this holds
    // on systems without Tahoma.
    QCOMPARE(label->font().family(), QString("Tahoma"));
    QCOMPARE(label->font().pointSize(), 18);
    QVERIFY(label->font().bold());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(label->isVisible());
    // The label starts at the top left corner, as wide as the central widget and one text line
    // high.
    QCOMPARE(label->geometry(), QRect(0, 0, client->width(), QFontMetrics(label->font()).height()));

    // It stays across the whole top when the window changes size.
    fixture.Window.resize(900, 700);
    // The resize may reach the label through events, so the check is repeated while events run.
    QTRY_COMPARE(label->geometry(),
                 QRect(0, 0, client->width(), QFontMetrics(label->font()).height()));
    QCOMPARE(client->width(), 900);
}

void TestSetupSupporter::windowsBelongToTheMainWindow() {
    TFixture fixture;
    fixture.Supporter->BuildWindows();
    THelpForm* help = fixture.Supporter->HelpForm();
    TTechForm* tech = fixture.Supporter->TechForm();
    QCOMPARE(help->parent(), &fixture.Window);
    QCOMPARE(tech->parent(), &fixture.Window);
    QVERIFY(help->isHidden());
    QVERIFY(tech->isHidden());
    // The expected passage joins the company name and the call text from the fixture with the
    // fixed wording around them.
    QVERIFY(tech->TechMemo()->toPlainText().contains(
        "NORVALE stands ready to provide that help. You can call us weekdays 8-17 CET at +49 000 "
        "0000 for any of your product questions.\n\nIn order"));

    // QPointer turns null when its object is deleted, so these can be tested safely after the
    // deletion below.
    QPointer<THelpForm> helpGone = help;
    QPointer<TTechForm> techGone = tech;
    QPointer<QLabel> labelGone = fixture.Supporter->HeaderLabel();
    // The label is a child of the central widget and goes with it, whereas both forms are children
    // of the main window and must survive.
    delete fixture.Window.centralWidget();
    QVERIFY(!labelGone);
    QVERIFY(helpGone && techGone);
}

void TestSetupSupporter::cardNameReachesEveryText() {
    TFixture fixture;
    // These choices come before BuildWindows so that the header and the Help text are made from
    // them.
    fixture.Supporter->setUseCardNameB(true);
    fixture.Supporter->setBSeries(false);
    fixture.Supporter->setMultiPort(true);
    fixture.Supporter->BuildWindows();

    QCOMPARE(fixture.Supporter->HeaderLabel()->text(), QString("TK-4208 Settings Program"));
    const QString help = fixture.Supporter->HelpForm()->HelpRich()->toPlainText();
    QVERIFY(help.startsWith("NORVALE TK-4208 Settings Program\n"));
    QVERIFY(!help.contains("TK-4108"));
    // With MultiPort on, the Help text has this note and lacks the passage checked next.
    QVERIFY(help.contains("Note: Make sure"));
    QVERIFY(!help.contains("To see a list of"));
}

void TestSetupSupporter::firstTickShowsHelpAndStopsTimer() {
    TFixture fixture;
    fixture.Supporter->BuildWindows();
    THelpForm* help = fixture.Supporter->HelpForm();
    // No events have been processed since the build, so the tick cannot have come yet and the Help
    // window is reliably still hidden.
    QVERIFY(fixture.Supporter->ShowHelpPending());
    QVERIFY(fixture.Supporter->TimerActive());
    QCOMPARE(fixture.TimerStarts, 1);
    QVERIFY(help->isHidden());

    // Processes events until the tick has shown the window.
    QTRY_VERIFY(help->isVisible());
    QVERIFY(!fixture.Supporter->ShowHelpPending());
    QVERIFY(!fixture.Supporter->TimerActive());
    // Still one start: showing the Help window must not set the timer again.
    QCOMPARE(fixture.TimerStarts, 1);
    QVERIFY(fixture.Supporter->TechForm()->isHidden());
}

void TestSetupSupporter::helpOpensCentredOnMainWindow() {
    TFixture fixture;
    // The odd size makes the halving visible. Without a frame, a Help window 500 wide would be
    // offset by (801 - 500) / 2 = 150, rounded down from 150.5.
    fixture.Window.setGeometry(200, 100, 801, 601);
    fixture.Supporter->BuildWindows();
    THelpForm* help = fixture.Supporter->HelpForm();
    QTRY_VERIFY(help->isVisible());
    // Both sides use frameGeometry, so title bars and borders count towards the centring.
    const QRect outer = fixture.Window.frameGeometry();
    QCOMPARE(help->pos(),
             QPoint(outer.x() + (outer.width() - help->frameGeometry().width()) / 2,
                    outer.y() + (outer.height() - help->frameGeometry().height()) / 2));
}

void TestSetupSupporter::failingTimerReportsAndLeavesHelpHidden() {
    TMessageBoxRecorder boxes;
    TFixture fixture;
    // Set before the loop runs, since the timer is asked for during the build at the first idle
    // moment.
    fixture.Supporter->RefuseTimers = true;
    fixture.HookIdle();

    RunEventLoop(5000, [&boxes] { return !boxes.Requests().isEmpty(); });
    QCOMPARE(boxes.Requests().size(), 1);
    QCOMPARE(boxes.Requests().first().Text, QString("Not enough timers available"));
    QCOMPARE(boxes.Requests().first().Icon, QMessageBox::Critical);
    // The handler must go even when the build ends in an error, or the message could come back at
    // later idle moments.
    QVERIFY(!TApplication::Instance()->OnIdle());
    // Everything is built and reachable from the Help menu; only the timer is missing.
    QVERIFY(fixture.Supporter->HelpForm());
    QVERIFY(fixture.Supporter->TechForm());
    QCOMPARE(fixture.Supporter->HeaderLabel()->text(), QString("TK-4108 Series Settings Program"));
    QVERIFY(!fixture.Supporter->TimerActive());
    // The request to show Help stays pending, because no tick came to fulfil it.
    QVERIFY(fixture.Supporter->ShowHelpPending());
    QCoreApplication::processEvents();
    QVERIFY(fixture.Supporter->HelpForm()->isHidden());
}

void TestSetupSupporter::buildErrorStopsTheBuild() {
    TMessageBoxRecorder boxes;
    TFixture fixture;
    fixture.HookIdle();
    // The fixture has registered its window, so it is taken away again before the loop starts and
    // the build finds none.
    TApplication::Instance()->setMainForm(nullptr);

    RunEventLoop(5000, [&boxes] { return !boxes.Requests().isEmpty(); });
    QCOMPARE(boxes.Requests().size(), 1);
    QCOMPARE(boxes.Requests().first().Text, QString("The application has no main window"));
    QVERIFY(!TApplication::Instance()->OnIdle());
    // The missing main window is noticed before anything is made, so no label, form, pending Help
    // or timer is left half set up.
    QVERIFY(!fixture.Supporter->HeaderLabel());
    QVERIFY(!fixture.Supporter->HelpForm());
    QVERIFY(!fixture.Supporter->TechForm());
    QVERIFY(!fixture.Supporter->ShowHelpPending());
    QCOMPARE(fixture.TimerStarts, 0);
}

void TestSetupSupporter::beginCalibHookRestartsTimer() {
    TFixture fixture;
    // The slot is empty because connecting is what is being tested. The handle is kept so that
    // exactly this connection can be cut later.
    const QMetaObject::Connection hook =
        QObject::connect(fixture.Supporter, &TSetupSupporter::calibrationStepStarted, [] {});
    // Nothing pending: the timer stays off.
    QCOMPARE(fixture.TimerStarts, 0);
    QVERIFY(!fixture.Supporter->TimerActive());

    fixture.Supporter->BuildWindows();
    QObject::disconnect(hook);
    // One start comes from the build and the second from disconnecting, which sets the timer again
    // while the Help window is pending.
    QCOMPARE(fixture.TimerStarts, 2);
    QVERIFY(fixture.Supporter->TimerActive());
}

void TestSetupSupporter::destroyingStopsTheTimer() {
    int starts = 0;
    QMainWindow window;
    window.setCentralWidget(new QWidget(&window));
    TApplication::Instance()->setMainForm(&window);
    // Made without TFixture because the test deletes the supporter itself. A deleted child leaves
    // its parent's list, so the window does not delete it twice.
    auto* supporter = new TTestSupporter(&window, &starts);
    supporter->BuildWindows();
    QCOMPARE(starts, 1);

    // Destroyed while the Help window is still pending, it must not set a new timer.
    delete supporter;
    QCOMPARE(starts, 1);
    TApplication::Instance()->setMainForm(nullptr);
}

void TestSetupSupporter::closeButtonHidesItsWindow() {
    TFixture fixture;
    fixture.Supporter->BuildWindows();
    TTechForm* tech = fixture.Supporter->TechForm();

    tech->show();
    tech->CloseButton()->click();
    QVERIFY(tech->isHidden());

    tech->show();
    tech->TechMemo()->setFocus();
    // The key goes to the memo, which has the focus, so Escape has to work from inside the text
    // and not just on the form.
    QTest::keyClick(tech->TechMemo(), Qt::Key_Escape);
    QVERIFY(tech->isHidden());
    // Closing hides the form and keeps its text: the company name still appears twice.
    QCOMPARE(tech->TechMemo()->toPlainText().count("NORVALE"), 2);

    // Only the button's own window is hidden.
    tech->show();
    // The panel lies inside the Tech form, so the button's direct parent and its top-level window
    // differ. The click must hide the panel and leave the form alone.
    auto* panel = new QWidget(tech);
    auto* button = new QPushButton(panel);
    panel->show();
    fixture.Supporter->CloseButtonClick(button);
    QVERIFY(panel->isHidden());
    QVERIFY(tech->isVisible());
}

// The supporter's windows stay for the whole run and show every size of the icon the template
// gives; the application as a whole keeps none, so that short-lived windows are not handed it.
void TestSetupSupporter::windowsCarryTheWindowIcon_data() {
    QTest::addColumn<bool>("givenAfterBuild");
    QTest::newRow("given before the windows are built") << false;
    QTest::newRow("given after") << true;
}

void TestSetupSupporter::windowsCarryTheWindowIcon() {
    QFETCH(bool, givenAfterBuild);
    TFixture fixture;
    // Setting the callback is what makes the build create the PCI form; an empty string is enough
    // here.
    fixture.Supporter->setOnGetCardString([](QObject*, std::int32_t) { return QString(); });
    QIcon icon;
    QList<QSize> sizes;
    // The sizes run in ascending order and are collected alongside, to be compared later with what
    // each window reports.
    for (int side : {16, 32, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::darkGreen);
        icon.addPixmap(pixmap);
        sizes.append(QSize(side, side));
    }
    if (!givenAfterBuild)
        fixture.Supporter->setWindowIcon(icon);
    fixture.Supporter->BuildWindows();
    const QList<QWidget*> windows{fixture.Supporter->HelpForm(), fixture.Supporter->TechForm(),
                                  fixture.Supporter->PCIForm()};
    for (QWidget* window : windows) {
        QVERIFY(window);
        // The native window exists before the icon comes, as in the program.
        window->winId();
    }
    if (givenAfterBuild)
        fixture.Supporter->setWindowIcon(icon);

    // Equal cache keys mean that the supporter returns the very icon it was given.
    QCOMPARE(fixture.Supporter->WindowIcon().cacheKey(), icon.cacheKey());
    for (QWidget* window : windows) {
        QCOMPARE(window->windowIcon().availableSizes(), sizes);
        // The widget and its native window each hold an icon, so a later change has to reach both
        // with its sizes intact.
        QCOMPARE(window->windowHandle()->icon().availableSizes(), sizes);
    }
    QVERIFY(QApplication::windowIcon().isNull());
}

// As the test class is defined in this .cpp file, the moc include has to follow its definition.
SETUP_TEST_MAIN(TestSetupSupporter)
#include "tst_setupsupporter.moc"
