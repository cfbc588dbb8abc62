/*
 * Drives the calibration run of TSetupSupporter one tick at a time and checks what a step does to
 * displays, buttons, hints, the timer and message boxes. TTestSupporter sets a timer too slow to
 * fire and sends the timer event by hand, so the test decides when a step runs. TFixture registers
 * two entries, logs what the supporter signals, asks and writes, and notes the run's state
 * whenever a box opens. A case first sets handlers, options and queued answers, then calls
 * StartCalibration(), ticks and compares the logs; an answer has to be queued before the tick that
 * raises its box.
 */
#include "TestMain.h"
#include "TestSupport.h"

#include "THelpForm.h"
#include "TSetupSupporter.h"

#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimerEvent>

#include <stdexcept>

namespace {

// Ticks are delivered by the test, one at a time, while the supporter's timer is set; the timer
// it sets is real but too slow to fire during a test. RealTimer gives it its own interval.
class TTestSupporter : public TSetupSupporter {
public:
    using TSetupSupporter::TSetupSupporter;

    bool RealTimer = false;
    // Counts how often a timer was set, which tells a timer left running from one that was set
    // anew.
    int Starts = 0;
    // The interval the supporter asked for, kept even though a much longer one is normally used in
    // its place.
    int Interval = 0;

    // False when no timer is set: then no tick would arrive.
    bool Tick() {
        if (!TimerActive())
            return false;
        // The id 0 is not taken from the timer that was set, so these ticks depend on the
        // supporter accepting a timer event without comparing ids.
        QTimerEvent event(0);
        // Delivered synchronously: when Tick() returns, the step is over, including any message
        // box it raised.
        QCoreApplication::sendEvent(this, &event);
        return true;
    }

protected:
    int StartTimerId(int interval) override {
        ++Starts;
        Interval = interval;
        // 24 * 3600 * 1000 is 86,400,000 ms, one day, which fits an int. A timer is still really
        // set through the base class, so TimerActive() keeps its meaning.
        return TSetupSupporter::StartTimerId(RealTimer ? interval : 24 * 3600 * 1000);
    }
};

// One message box as the supporter asked for it, and the run's state at that moment.
struct TBoxSeen {
    TMessageBoxRequest Request;
    // This and the next two fields are copies taken as the box opens. They show what the supporter
    // had done before it asked, which can't be read off afterwards, once the answer has been acted
    // on.
    bool Calibrating;
    bool TimerActive;
    int Steps;
};

// Two displays with their run buttons and hints, held in variables as a template holds them.
struct TFixture {
    TFixture() {
        Window.setCentralWidget(new QWidget(&Window));
        // Window belongs to the fixture while the application object outlives it, so the
        // destructor takes this pointer back.
        TApplication::Instance()->setMainForm(&Window);
        Supporter = new TTestSupporter(&Window);
        for (int i = 0; i < 2; ++i) {
            Display[i] = new QPlainTextEdit(Window.centralWidget());
            Button[i] = new QPushButton(QStringLiteral("Run"), Window.centralWidget());
            Hint[i] = new QLabel(Window.centralWidget());
            // Stands for the template's own click handling. When the supporter has changed the
            // buttons, a click must log only "start" or "stop" for that button; "template" in the
            // log means the button was left as it was.
            QObject::connect(Button[i], &QPushButton::clicked,
                             [this] { Clicks.append(QStringLiteral("template")); });
            Supporter->AddCalibEntry(TCalibEntry::FromVariables(&Display[i], &Button[i], &Hint[i]));
        }
        // Eight lines fit the eight channels that a supporter asks for when setChannels() is not
        // called.
        FillDisplays(8);
        QObject::connect(Supporter, &TSetupSupporter::calibrationStepStarted, [this] {
            Senders.append(Supporter);
            ++Steps;
        });
        QObject::connect(Supporter, &TSetupSupporter::startButtonClicked,
                         [this](QPushButton* sender) {
                             Clicks.append(Name(sender) + QStringLiteral(" start"));
                         });
        QObject::connect(
            Supporter, &TSetupSupporter::stopButtonClicked,
            [this](QPushButton* sender) { Clicks.append(Name(sender) + QStringLiteral(" stop")); });
        // Replaces real boxes, which would block the test. It captures this, so it must not stay
        // installed longer than the fixture lives.
        TApplication::Instance()->setMessageBoxHandler([this](const TMessageBoxRequest& request) {
            // Recorded before WhileBoxOpen runs, since that function may let timers fire and so
            // change the state.
            Boxes.append({request, Supporter->Calibrating(), Supporter->TimerActive(), Steps});
            if (WhileBoxOpen)
                WhileBoxOpen();
            // Answers are used up one per box. When they run out the answer is Cancel, so a case
            // that queues a single Retry ends its run at the second box.
            return Answers.isEmpty() ? int(QMessageBox::Cancel) : Answers.takeFirst();
        });
    }
    // Runs before the members are destroyed, so the application never holds a handler or main
    // window that is already gone.
    ~TFixture() {
        TApplication::Instance()->setMessageBoxHandler(nullptr);
        TApplication::Instance()->setMainForm(nullptr);
    }

    QString Name(QObject* sender) const {
        return sender == Button[0] ? QStringLiteral("first") : QStringLiteral("second");
    }

    // Lines "old 0" to "old <count - 1>" and one more line that no channel reaches.
    void FillDisplays(int count) {
        for (QPlainTextEdit* display : Display) {
            QStringList lines;
            for (int line = 0; line < count; ++line)
                lines.append(QStringLiteral("old %1").arg(line));
            // This line sits at index count, so a step that wrote one channel too many would
            // overwrite it.
            lines.append(QStringLiteral("beyond"));
            display->setPlainText(lines.join(QLatin1Char('\n')));
        }
    }

    // "value N" for every channel, judged good or bad as the test says.
    void AnswerChannels(std::function<bool(int channel)> good) {
        // Installs a handler that logs each question, and the flag as it was found, before
        // answering. It only ever clears the flag and never sets it, so a single good channel is
        // enough to save the step.
        Supporter->setOnGetCalibString(
            [this, good](QObject* sender, std::uint8_t channel, bool& itsAllBad) {
                Log.append(QStringLiteral("ask %1").arg(channel));
                FlagSeen.append(itsAllBad);
                Senders.append(sender);
                if (good(channel))
                    itsAllBad = false;
                return QStringLiteral("value %1").arg(channel);
            });
    }

    // Records, for both displays, each line written as "first N" / "second N".
    void LogWrites() {
        // To be called after the displays are filled, because filling them changes the documents
        // and would be logged too.
        for (int i = 0; i < 2; ++i) {
            QTextDocument* document = Display[i]->document();
            const QString name = i == 0 ? QStringLiteral("first") : QStringLiteral("second");
            // The position of a change is turned into its block number. In a plain text document a
            // block is a line, and the line number is the channel number.
            QObject::connect(document, &QTextDocument::contentsChange,
                             [this, document, name](int position, int, int) {
                                 const QString entry =
                                     name + QStringLiteral(" %1").arg(
                                                document->findBlock(position).blockNumber());
                                 // One write may reach the document as several edits, so repeated
                                 // entries for the same line are merged into one.
                                 if (Log.isEmpty() || Log.last() != entry)
                                     Log.append(entry);
                             });
        }
    }

    QStringList Lines(int display) const {
        // An empty display gives a list with one empty string, not an empty list.
        return Display[display]->toPlainText().split(QLatin1Char('\n'));
    }

    QMainWindow Window;
    TTestSupporter* Supporter;
    // The entries hold the addresses of these array slots, not the widgets, so the slots have to
    // stay in place while the supporter may use them.
    QPlainTextEdit* Display[2] = {};
    QPushButton* Button[2] = {};
    QLabel* Hint[2] = {};
    int Steps = 0;
    // Questions and writes share one list, so their order relative to each other can be checked.
    QStringList Log;
    // The value of the flag as the handler received it at each channel, before it gave its own
    // verdict.
    QList<bool> FlagSeen;
    QList<QObject*> Senders;
    QStringList Clicks;
    QList<TBoxSeen> Boxes;
    QList<int> Answers;
    // Runs inside the box handler, in place of the event loop that a real box would run while it
    // is open.
    std::function<void()> WhileBoxOpen;
};

const QString TotalFailureText = QStringLiteral(
    "Total A/D failure. The card may not be installed, or it may be installed at a different base "
    "address.");

} // namespace

// channelLine, totalFailure and entriesAreChecked run once per row of their _data slots, the
// others once.
class TestCalibration : public QObject {
    Q_OBJECT

private slots:
    void stepWritesEveryChannelToEveryDisplayInOrder();
    void channelLine_data();
    void channelLine();
    void oneGoodChannelKeepsTheRunGoing();
    void totalFailure_data();
    void totalFailure();
    void noTickWhileTheBoxIsOpen();
    void missingCalibStringStopsTheRun();
    void noChannelsIsATotalFailure();
    void noEntriesStillRaisesTheEvents();
    void helpWindowComesFirst();
    void referencesAreReadAtEveryUse();
    void errorInAStepReportsAndGoesOn();
    void shortDisplayIsPadded();
    void startAndStopWithoutChangingButtons();
    void entriesAreChecked_data();
    void entriesAreChecked();
    void entriesAreCounted();
    void entryWithoutHintStillShowsItsChannels();
};

void TestCalibration::stepWritesEveryChannelToEveryDisplayInOrder() {
    TFixture fixture;
    fixture.AnswerChannels([](int) { return true; });
    fixture.LogWrites();
    fixture.Supporter->StartCalibration();
    QVERIFY(fixture.Supporter->Calibrating());
    QCOMPARE(fixture.Supporter->Interval, 100);
    // A label that was never shown already counts as hidden, so without these calls the check
    // after the tick would prove nothing. They come after StartCalibration(), which shows that the
    // tick does the hiding.
    fixture.Hint[0]->show();
    fixture.Hint[1]->show();

    QVERIFY(fixture.Supporter->Tick());
    // A channel is asked once, then written to both displays before the next one is asked: 8 * 3 =
    // 24 entries.
    QStringList expected;
    for (int channel = 0; channel < 8; ++channel)
        expected << QStringLiteral("ask %1").arg(channel) << QStringLiteral("first %1").arg(channel)
                 << QStringLiteral("second %1").arg(channel);
    QCOMPARE(fixture.Log, expected);
    for (int display = 0; display < 2; ++display) {
        const QStringList lines = fixture.Lines(display);
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.at(0), QString("Channel 0\tvalue 0"));
        QCOMPARE(lines.at(7), QString("Channel 7\tvalue 7"));
        QCOMPARE(lines.at(8), QString("beyond"));
    }
    // isHidden() reports the widget's own state, which works although the window is never shown;
    // isVisible() would be false either way.
    QVERIFY(fixture.Hint[0]->isHidden());
    QVERIFY(fixture.Hint[1]->isHidden());
    QCOMPARE(fixture.Steps, 1);
    for (QObject* sender : fixture.Senders)
        QCOMPARE(sender, fixture.Supporter);
    QVERIFY(fixture.Boxes.isEmpty());

    // The run goes on: the next tick is the next step, which hides the hints again.
    fixture.Hint[0]->show();
    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(fixture.Steps, 2);
    // The second step must write all its lines again, so the log grows to 48 entries.
    QCOMPARE(fixture.Log.size(), 2 * expected.size());
    QVERIFY(fixture.Hint[0]->isHidden());
}

void TestCalibration::channelLine_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    QTest::newRow("first channel") << 0 << "1.25 V"
                                   << "Channel 0\t1.25 V";
    QTest::newRow("two digits, no leading zero") << 10 << "ok"
                                                 << "Channel 10\tok";
    // The channel count is a quint8 and ends at 255. Counting from 0, the highest channel is
    // therefore 254.
    QTest::newRow("last possible channel") << 254 << "x"
                                           << "Channel 254\tx";
    QTest::newRow("empty text keeps the tab") << 3 << ""
                                              << "Channel 3\t";
}

void TestCalibration::channelLine() {
    QFETCH(int, channel);
    QFETCH(QString, text);
    QFETCH(QString, line);
    // The format is checked twice, first through the static function alone and then through a full
    // step that puts the line into a display.
    QCOMPARE(TSetupSupporter::ChannelLine(channel, text), line);

    // Written by a step with enough channels, at the line of that channel.
    TFixture fixture;
    fixture.FillDisplays(channel + 1);
    // For the last row this is 254 + 1 = 255, the largest count that fits. A channel of 255 in the
    // table would wrap round to 0 channels.
    fixture.Supporter->setChannels(static_cast<quint8>(channel + 1));
    fixture.Supporter->setOnGetCalibString(
        [channel, text](QObject*, std::uint8_t asked, bool& itsAllBad) {
            // Keeps the total failure question out of this case, whatever text the channels
            // return.
            itsAllBad = false;
            return asked == channel ? text : QString();
        });
    fixture.Supporter->StartCalibration();
    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(fixture.Lines(1).at(channel), line);
    // One line per channel from 0 to channel, plus the "beyond" line: 256 lines for channel 254.
    QCOMPARE(fixture.Lines(1).size(), channel + 2);
}

void TestCalibration::oneGoodChannelKeepsTheRunGoing() {
    TFixture fixture;
    fixture.AnswerChannels([](int channel) { return channel == 3; });
    fixture.Supporter->StartCalibration();
    // Noted after the start, so an equal count later shows that a good step leaves the running
    // timer alone.
    const int starts = fixture.Supporter->Starts;

    QVERIFY(fixture.Supporter->Tick());
    // One flag serves the whole step: set before channel 0, then left to the handler.
    QCOMPARE(fixture.FlagSeen, (QList<bool>{true, true, true, true, false, false, false, false}));
    QVERIFY(fixture.Boxes.isEmpty());
    QVERIFY(fixture.Supporter->Calibrating());
    QCOMPARE(fixture.Supporter->Starts, starts);

    // A new step starts with the flag set again.
    QVERIFY(fixture.Supporter->Tick());
    // A step asks eight channels, so index 8 is channel 0 of the second step. It finds the flag
    // true although the first step ended with false.
    QCOMPARE(fixture.FlagSeen.mid(8, 5), (QList<bool>{true, true, true, true, false}));
    QCOMPARE(fixture.Steps, 2);
    QVERIFY(fixture.Boxes.isEmpty());
}

// caption is the text expected on both buttons after the answer, and click is what a press on the
// first button must then log.
void TestCalibration::totalFailure_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changeButtons");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("click");

    QTest::newRow("retry") << int(QMessageBox::Retry) << true << true << "Stop"
                           << "first stop";
    QTest::newRow("cancel, buttons restored")
        << int(QMessageBox::Cancel) << true << false << "Start"
        << "first start";
    // With the buttons left alone the caption stays "Run", and the template's own handler gets the
    // click.
    QTest::newRow("cancel, buttons kept") << int(QMessageBox::Cancel) << false << false << "Run"
                                          << "template";
    // Only Retry continues the run. Closing the box without choosing a button has the same result
    // as Cancel.
    QTest::newRow("box closed otherwise") << int(QMessageBox::NoButton) << true << false << "Start"
                                          << "first start";
}

void TestCalibration::totalFailure() {
    QFETCH(int, answer);
    QFETCH(bool, changeButtons);
    QFETCH(bool, running);
    QFETCH(QString, caption);
    QFETCH(QString, click);

    TFixture fixture;
    // Set before the start, because starting is what changes the captions and click handling.
    fixture.Supporter->setChangeButtons(changeButtons);
    fixture.AnswerChannels([](int) { return false; });
    fixture.Answers = {answer};
    fixture.Supporter->StartCalibration();

    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(fixture.Boxes.size(), 1);
    const TBoxSeen& box = fixture.Boxes.first();
    QCOMPARE(box.Request.Text, TotalFailureText);
    QCOMPARE(box.Request.Caption, QString("Total A/D failure"));
    QCOMPARE(box.Request.Buttons, QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(box.Request.DefaultButton, QMessageBox::Cancel);
    QCOMPARE(box.Request.Icon, QMessageBox::Warning);
    // The lines were written and the step's hook ran before the question.
    QCOMPARE(box.Steps, 1);
    QCOMPARE(fixture.Lines(0).at(7), QString("Channel 7\tvalue 7"));
    // The run and its timer are already stopped when the question appears, so Retry has to start
    // them again and Cancel has nothing left to stop but must leave things so.
    QVERIFY(!box.Calibrating);
    QVERIFY(!box.TimerActive);

    QCOMPARE(fixture.Supporter->Calibrating(), running);
    QCOMPARE(fixture.Supporter->TimerActive(), running);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(fixture.Button[i]->text(), caption);
    // In the retry row this sends the stop signal only. Nothing in the fixture connects it to
    // StopCalibration(), so the run continues and the tick below still works.
    fixture.Button[0]->click();
    QCOMPARE(fixture.Clicks, QStringList{click});

    if (running) {
        QCOMPARE(fixture.Supporter->Interval, 100);
        QVERIFY(fixture.Supporter->Tick());
        QCOMPARE(fixture.Steps, 2);
        // The answer to the second box is no longer queued, so it is Cancel.
        QCOMPARE(fixture.Boxes.size(), 2);
    } else {
        QVERIFY(!fixture.Supporter->Tick());
    }
}

// With the real 100 ms timer: while the question is open the box's own loop runs, and no step
// may run inside it; after Retry the run goes on by itself.
void TestCalibration::noTickWhileTheBoxIsOpen() {
    TFixture fixture;
    // Has to be set before StartCalibration(), since the interval is chosen at the moment the
    // timer is set.
    fixture.Supporter->RealTimer = true;
    fixture.AnswerChannels([](int) { return false; });
    fixture.Answers = {int(QMessageBox::Retry), int(QMessageBox::Cancel)};
    QList<int> stepsAfterWaiting;
    fixture.WhileBoxOpen = [&] {
        // Longer than three intervals of 100 ms, so a timer left running would add steps while the
        // box is open.
        RunEventLoop(350);
        stepsAfterWaiting.append(fixture.Steps);
    };
    fixture.Supporter->StartCalibration();

    // No tick is sent by hand here, so the second box can come only from the timer that Retry set
    // again.
    RunEventLoop(10000, [&] { return fixture.Boxes.size() == 2; });
    QCOMPARE(fixture.Boxes.size(), 2);
    QCOMPARE(fixture.Boxes.at(0).Steps, 1);
    QCOMPARE(fixture.Boxes.at(1).Steps, 2);
    // The counts after the wait equal those recorded as each box opened, so neither wait let a
    // step through.
    QCOMPARE(stepsAfterWaiting, (QList<int>{1, 2}));
    QVERIFY(!fixture.Supporter->Calibrating());
    QVERIFY(!fixture.Supporter->TimerActive());
    QCOMPARE(fixture.Supporter->Interval, 100);
    // Time for two more intervals; after Cancel the step count must not move.
    RunEventLoop(250);
    QCOMPARE(fixture.Steps, 2);
}

void TestCalibration::missingCalibStringStopsTheRun() {
    TFixture fixture;
    fixture.LogWrites();
    fixture.Hint[0]->show();
    // No handler for the calibration strings is set in this case, yet starting still works: the
    // lack shows only at the first step.
    fixture.Supporter->StartCalibration();
    QCOMPARE(fixture.Button[0]->text(), QString("Stop"));

    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(fixture.Boxes.size(), 1);
    const TBoxSeen& box = fixture.Boxes.first();
    QCOMPARE(box.Request.Text,
             QString("Error: calibration begun, but OnGetCalibString isn't assigned."));
    QCOMPARE(box.Request.Caption, QString("OnGetCalibString Not Assigned"));
    QCOMPARE(box.Request.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.Request.Icon, QMessageBox::Warning);
    // The step was announced before the missing handler was noticed, so listeners see one step
    // even though nothing was read.
    QCOMPARE(box.Steps, 1);
    QVERIFY(!box.Calibrating);
    QVERIFY(!box.TimerActive);

    QVERIFY(!fixture.Supporter->Calibrating());
    QVERIFY(!fixture.Supporter->TimerActive());
    // Stopping puts "Start" on the buttons; the "Run" they had before the first start does not
    // come back.
    QCOMPARE(fixture.Button[1]->text(), QString("Start"));
    fixture.Button[1]->click();
    QCOMPARE(fixture.Clicks, QStringList{"second start"});
    // The step ended before it touched the entries.
    QVERIFY(fixture.Log.isEmpty());
    // Hiding the hints belongs to the part of the step that was never reached, so the shown label
    // stays.
    QVERIFY(!fixture.Hint[0]->isHidden());
}

void TestCalibration::noChannelsIsATotalFailure() {
    TFixture fixture;
    // With no channel to ask, the handler never gets a chance to clear the flag set at the
    // beginning of the step, so the step counts as a total failure even though the handler would
    // call every channel good.
    fixture.Supporter->setChannels(0);
    fixture.AnswerChannels([](int) { return true; });
    fixture.LogWrites();
    // One Retry brings the second tick and its box; that box gets the default Cancel and ends the
    // run.
    fixture.Answers = {int(QMessageBox::Retry)};
    fixture.Supporter->StartCalibration();

    QVERIFY(fixture.Supporter->Tick());
    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(fixture.Steps, 2);
    QCOMPARE(fixture.Boxes.size(), 2);
    QCOMPARE(fixture.Boxes.at(1).Request.Text, TotalFailureText);
    QVERIFY(fixture.Log.isEmpty());
    QVERIFY(fixture.FlagSeen.isEmpty());
    QVERIFY(!fixture.Supporter->Calibrating());
}

void TestCalibration::noEntriesStillRaisesTheEvents() {
    TTestSupporter supporter;
    int steps = 0;
    QList<int> asked;
    supporter.setChannels(3);
    QObject::connect(&supporter, &TSetupSupporter::calibrationStepStarted, [&steps] { ++steps; });
    // Leaves the flag untouched, so the step ends in the total failure question, which the
    // recorder answers with Cancel.
    supporter.setOnGetCalibString([&asked](QObject*, std::uint8_t channel, bool&) {
        asked.append(channel);
        return QString();
    });
    TMessageBoxRecorder boxes(QMessageBox::Cancel);
    supporter.StartCalibration();

    QVERIFY(supporter.Tick());
    QCOMPARE(steps, 1);
    // The channels are asked in order even when there is no display to write them to.
    QCOMPARE(asked, (QList<int>{0, 1, 2}));
    QCOMPARE(boxes.Requests().size(), 1);
    QVERIFY(!supporter.Calibrating());
}

void TestCalibration::helpWindowComesFirst() {
    TFixture fixture;
    fixture.AnswerChannels([](int) { return true; });
    // Creates the help window and leaves it waiting to be shown, which the first tick of the run
    // takes care of.
    fixture.Supporter->BuildWindows();
    THelpForm* help = fixture.Supporter->HelpForm();
    QVERIFY(fixture.Supporter->ShowHelpPending());
    fixture.Supporter->StartCalibration();

    QVERIFY(fixture.Supporter->Tick());
    QVERIFY(help->isVisible());
    QVERIFY(!fixture.Supporter->ShowHelpPending());
    // The first tick is spent on the help window: no step is announced and no channel asked, but
    // the timer stays set so that the next tick can do the work.
    QCOMPARE(fixture.Steps, 0);
    QVERIFY(fixture.Log.isEmpty());
    QVERIFY(fixture.Supporter->TimerActive());

    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(fixture.Steps, 1);
    // Only the eight questions are logged, since LogWrites() was not called here.
    QCOMPARE(fixture.Log.size(), 8);
}

void TestCalibration::referencesAreReadAtEveryUse() {
    TFixture fixture;
    QPlainTextEdit* display = nullptr;
    QPushButton* button = nullptr;
    QLabel* hint = nullptr;
    // Registered before the variables hold anything, as a template may do in its constructor.
    fixture.Supporter->AddCalibEntry(TCalibEntry::FromVariables(&display, &button, &hint, 7));
    // The tag is the optional last argument, and a new entry goes to the end of the list, after
    // the fixture's two.
    QCOMPARE(fixture.Supporter->CalibEntries().back().Tag, 7);
    QPlainTextEdit first;
    QPlainTextEdit second;
    QPushButton firstButton;
    QPushButton secondButton;
    QLabel label;
    // Filled after registration but before the start, because starting already writes to the
    // button.
    display = &first;
    button = &firstButton;
    hint = &label;
    fixture.Supporter->setChannels(2);
    fixture.AnswerChannels([](int) { return true; });
    fixture.Supporter->StartCalibration();

    QVERIFY(fixture.Supporter->Tick());
    // The display was empty, so it ends up with exactly one line per channel.
    QCOMPARE(first.toPlainText(), QString("Channel 0\tvalue 0\nChannel 1\tvalue 1"));

    // Changed in the middle of the run without telling the supporter; the next tick must follow
    // the variables to the new widgets.
    display = &second;
    button = &secondButton;
    first.setPlainText(QStringLiteral("untouched"));
    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(second.toPlainText(), QString("Channel 0\tvalue 0\nChannel 1\tvalue 1"));
    QCOMPARE(first.toPlainText(), QString("untouched"));
    fixture.Supporter->StopCalibration();
    QCOMPARE(secondButton.text(), QString("Start"));
    // The first button got "Stop" at the start and is no longer reachable through the variable, so
    // stopping does not touch it.
    QCOMPARE(firstButton.text(), QString("Stop"));
}

void TestCalibration::errorInAStepReportsAndGoesOn() {
    TFixture fixture;
    QPlainTextEdit* missing = nullptr;
    bool fail = true;
    // Throws at channel 2 of the first step, when channels 0 and 1 are already written.
    fixture.Supporter->setOnGetCalibString([&fail](QObject*, std::uint8_t channel, bool& bad) {
        if (fail && channel == 2)
            throw std::runtime_error("reading failed");
        bad = false;
        return QString();
    });
    fixture.Supporter->StartCalibration();

    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(fixture.Boxes.size(), 1);
    QCOMPARE(fixture.Boxes.at(0).Request.Text, QString("reading failed"));
    QCOMPARE(fixture.Boxes.at(0).Request.Icon, QMessageBox::Critical);
    // The exception is shown as an error box and ends this step only; the run and its timer go on.
    QVERIFY(fixture.Supporter->Calibrating());
    QVERIFY(fixture.Supporter->TimerActive());
    QCOMPARE(fixture.Lines(0).at(1), QString("Channel 1\t"));
    // Lines written before the error stay, while channel 2 and those after it keep their old text.
    QCOMPARE(fixture.Lines(0).at(2), QString("old 2"));

    // A variable that holds no display is an error of the step, not a crash.
    fail = false;
    QPushButton button;
    QLabel hint;
    QPushButton* buttonVariable = &button;
    QLabel* hintVariable = &hint;
    // Registration accepts the entry because it checks the address of the variable, not what the
    // variable holds. The button and hint are real, so the display is the only thing missing.
    fixture.Supporter->AddCalibEntry(
        TCalibEntry::FromVariables(&missing, &buttonVariable, &hintVariable));
    QVERIFY(fixture.Supporter->Tick());
    QCOMPARE(fixture.Boxes.size(), 2);
    QCOMPARE(fixture.Boxes.at(1).Request.Text, QString("A calibration entry holds no display"));
    QVERIFY(fixture.Supporter->Calibrating());
    // Both failing steps count, since a step is announced before it reads or writes.
    QCOMPARE(fixture.Steps, 2);
}

void TestCalibration::shortDisplayIsPadded() {
    TFixture fixture;
    fixture.Display[0]->setPlainText(QStringLiteral("a"));
    fixture.Display[1]->clear();
    fixture.Supporter->setChannels(4);
    // One good channel is enough to keep the total failure question away, so only the padding is
    // tested.
    fixture.AnswerChannels([](int channel) { return channel == 0; });
    fixture.Supporter->StartCalibration();

    QVERIFY(fixture.Supporter->Tick());
    const QStringList expected{"Channel 0\tvalue 0", "Channel 1\tvalue 1", "Channel 2\tvalue 2",
                               "Channel 3\tvalue 3"};
    QCOMPARE(fixture.Lines(0), expected);
    QCOMPARE(fixture.Lines(1), expected);

    // Writing a far line alone leaves empty lines before it.
    fixture.Display[0]->clear();
    fixture.Supporter->PutChannelLine(2, QStringLiteral("late"));
    QCOMPARE(fixture.Lines(0), (QStringList{"", "", "Channel 2\tlate"}));
}

void TestCalibration::startAndStopWithoutChangingButtons() {
    TFixture fixture;
    fixture.Supporter->setChangeButtons(false);
    fixture.Supporter->StartCalibration();
    QVERIFY(fixture.Supporter->Calibrating());
    QCOMPARE(fixture.Button[0]->text(), QString("Run"));
    fixture.Supporter->StopCalibration();
    QVERIFY(!fixture.Supporter->Calibrating());
    QVERIFY(!fixture.Supporter->TimerActive());
    fixture.Button[0]->click();
    QCOMPARE(fixture.Clicks, QStringList{"template"});

    // Setting the present value does nothing: no timer is set again.
    fixture.Supporter->SetCalibrating(true);
    const int starts = fixture.Supporter->Starts;
    fixture.Supporter->SetCalibrating(true);
    QCOMPARE(fixture.Supporter->Starts, starts);
}

void TestCalibration::entriesAreChecked_data() {
    QTest::addColumn<bool>("display");
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<bool>("accepted");
    // The columns say which references the entry keeps: display and button are required, the
    // control to hide is optional.
    QTest::newRow("complete") << true << true << true << true;
    QTest::newRow("nothing to hide") << true << true << false << true;
    QTest::newRow("no display") << false << true << true << false;
    QTest::newRow("no button") << true << false << true << false;
}

void TestCalibration::entriesAreChecked() {
    QFETCH(bool, display);
    QFETCH(bool, button);
    QFETCH(bool, hide);
    QFETCH(bool, accepted);
    TSetupSupporter supporter;
    QPlainTextEdit* memo = nullptr;
    QPushButton* run = nullptr;
    QWidget* hint = nullptr;
    // All three variables are null and the complete entry is still accepted, as only the addresses
    // matter at this point.
    TCalibEntry entry = TCalibEntry::FromVariables(&memo, &run, &hint);
    if (!display)
        entry.DisplayRef = nullptr;
    if (!button)
        entry.ButtonRef = nullptr;
    if (!hide)
        entry.HideRef = nullptr;
    if (accepted) {
        supporter.AddCalibEntry(entry);
        QCOMPARE(supporter.CalibEntries().size(), std::size_t(1));
    } else {
        // The check comes before the entry is stored, so a refused entry leaves the list empty.
        QVERIFY_THROWS_EXCEPTION(ESetupError, supporter.AddCalibEntry(entry));
        QVERIFY(supporter.CalibEntries().empty());
    }
}

void TestCalibration::entriesAreCounted() {
    TSetupSupporter supporter;
    QPlainTextEdit* display = nullptr;
    QPushButton* button = nullptr;
    // The same two variables are registered each time, so repeated entries are allowed and only
    // their number is limited.
    for (std::size_t i = 0; i < TSetupSupporter::MaxCalibEntries; ++i)
        supporter.AddCalibEntry(TCalibEntry::FromVariables(&display, &button));
    QVERIFY_THROWS_EXCEPTION(
        ESetupError, supporter.AddCalibEntry(TCalibEntry::FromVariables(&display, &button)));
    // The refused entry has not been added, and those before it are still there.
    QCOMPARE(supporter.CalibEntries().size(), TSetupSupporter::MaxCalibEntries);
}

// An entry without a control to hide takes part in a step like any other and hides nothing;
// the run's start and end are told to whoever listens.
void TestCalibration::entryWithoutHintStillShowsItsChannels() {
    QMainWindow window;
    window.setCentralWidget(new QWidget(&window));
    TTestSupporter supporter;
    QPlainTextEdit* display = new QPlainTextEdit(window.centralWidget());
    QPushButton* button = new QPushButton(window.centralWidget());
    QLabel* bystander = new QLabel(window.centralWidget());
    // Showing the window also shows its children. A label never shown counts as hidden, so the
    // check on bystander needs this.
    window.show();
    // A single line break makes two empty lines, one for each of the two channels, so no padding
    // is needed.
    display->setPlainText(QStringLiteral("\n"));
    supporter.setChannels(2);
    supporter.AddCalibEntry(TCalibEntry::FromVariables(&display, &button));
    supporter.setOnGetCalibString([](QObject*, std::uint8_t channel, bool& itsAllBad) {
        itsAllBad = false;
        return QStringLiteral("reading %1").arg(channel);
    });
    QStringList told;
    QObject::connect(&supporter, &TSetupSupporter::calibrationStarted,
                     [&told] { told << QStringLiteral("started"); });
    QObject::connect(&supporter, &TSetupSupporter::calibrationStepStarted,
                     [&told] { told << QStringLiteral("step"); });
    QObject::connect(&supporter, &TSetupSupporter::calibrationStopped,
                     [&told] { told << QStringLiteral("stopped"); });
    // The stop button only sends a signal; without this connection a click would not end the run.
    QObject::connect(&supporter, &TSetupSupporter::stopButtonClicked, &supporter,
                     &TSetupSupporter::StopCalibration);
    TMessageBoxRecorder boxes;
    supporter.StartCalibration();
    QVERIFY(supporter.Tick());
    QCOMPARE(display->toPlainText(), QStringLiteral("Channel 0\treading 0\nChannel 1\treading 1"));
    QVERIFY(!bystander->isHidden());
    QCOMPARE(button->text(), QStringLiteral("Stop"));
    // The stop button, wired to StopCalibration, ends the run.
    button->click();
    QVERIFY(!supporter.Calibrating());
    QCOMPARE(button->text(), QStringLiteral("Start"));
    // The start and the end are each told once, with the step between them.
    QCOMPARE(told, (QStringList{"started", "step", "stopped"}));
    QVERIFY(boxes.Requests().isEmpty());
}

SETUP_TEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
