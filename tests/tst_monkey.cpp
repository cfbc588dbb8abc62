// A seeded random stream of pointer moves, clicks, key presses, menu choices and pauses over the
// whole running program, with the program's invariants checked after every single event. A
// failure names the seed and the event index; MONKEY_SEED and MONKEY_EVENTS replay or lengthen a
// run. A replay is exact: the program's timers run only in the stream's own pauses, so how long
// an event took never decides what the program does next, nor which event comes next.

#include "SetupCtrls.h"
#include "SetupSupport.h"
#include "TApplication.h"
#include "TLeaveGrace.h"
#include "TPopupForm.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "template.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

using namespace SetupEnums;

namespace {

constexpr quint32 DefaultSeed = 4108;
constexpr int DefaultEvents = 20000;
// Long enough to reach every kind of event many times, short enough to run twice per seed.
constexpr int ReplayEvents = 1500;
// QtTest ends a test function after five minutes unless told otherwise. The default run fits in
// that many times over, under the sanitizers too; a longer run is given as long for each event.
constexpr qint64 DefaultFunctionTimeout = 300000;
constexpr qint64 FunctionTimeoutPerEvent = DefaultFunctionTimeout / DefaultEvents;
// Every this many events a posted event must come through, or the program hangs somewhere.
constexpr int ResponsivenessPeriod = 50;
constexpr int HistoryLength = 12;

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Lets posted work and window-system events through, but no timer: a timer that came due while a
// slow event ran would otherwise act between two events of one run and not of another.
void Settle() {
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

void PutPointerOffScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.bottomRight() + QPoint(50, 50));
    Settle();
}

// Counts the deliveries of its own posted event.
class TPing : public QObject {
public:
    static inline const QEvent::Type Type = static_cast<QEvent::Type>(QEvent::User + 0x4108);
    int Delivered = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != Type)
            return QObject::event(event);
        ++Delivered;
        return true;
    }
};

// Drives one running program: each Step() is one event a user could cause, and Broken() tells
// which invariant, if any, no longer holds.
class TMonkey {
public:
    TMonkey(TMainForm& form, quint32 seed) : FForm(form), FRandom(seed) {}

    QString Step();
    QString Broken() const;
    bool GraceWaiting() const;

    // How often the run saw the states worth reaching, so that a run which never got there
    // does not pass for one that checked them.
    struct TCoverage {
        int FilterChanges = 0;
        int PopupShown = 0;
        int PopupPinned = 0;
        int MenuMarked = 0;
        int Pauses = 0;
        // Pauses in which a spot still waited for the pointer to reach its popup.
        int GracesDecided = 0;

        QString Summary() const;
    };
    const TCoverage& Coverage() const { return FCoverage; }

private:
    QList<QWidget*> PointerWindows() const;
    QList<TBoardHighlight*> Spots() const;
    QString MovePointer(bool click);
    QString AimPointer(bool click);
    QString MoveOutside();
    QString PointAt(QWidget* window, const QPoint& local, bool click);
    QList<QWidget*> Targets() const;
    QString LetTimePass();
    QString PressKey();
    QString ChooseMenuItem();
    void FollowSpotUnderPointer(TBoardHighlight* spot);
    void Count();
    static QString NameOf(const QWidget* widget);

    QString FilterMismatch() const;
    QString PopupDuplicate() const;
    QString MenuMarkMismatch() const;
    QString GraceOverdue() const;

    TMainForm& FForm;
    QRandomGenerator FRandom;
    QPointer<TBoardHighlight> FSpotUnderPointer;
    TCoverage FCoverage;
    int FLastFilters = 0;
    bool FJustPaused = false;
};

// The offscreen platform cannot raise windows nor pass size hints on, and says so each time; those
// lines would bury the report.
QtMessageHandler PreviousHandler = nullptr;
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        (text.contains(QLatin1String("does not support raise()")) ||
         text.contains(QLatin1String("does not support propagateSizeHints()"))))
        return;
    PreviousHandler(type, context, text);
}

QString TMonkey::NameOf(const QWidget* widget) {
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) +
           (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}

QList<TBoardHighlight*> TMonkey::Spots() const {
    return FForm.BoardImage1->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly);
}

// Windows a pointer can reach: the main window and every visible window it holds, but no menus,
// in the order it holds them. Every window of the program belongs to the main window, and
// QApplication's list of them comes in an order of its own that differs from run to run.
QList<QWidget*> TMonkey::PointerWindows() const {
    QList<QWidget*> candidates{&FForm};
    candidates.append(FForm.findChildren<QWidget*>());
    QList<QWidget*> windows;
    for (QWidget* window : std::as_const(candidates)) {
        if (window->isWindow() && window->isVisible() && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip)
            windows.append(window);
    }
    return windows;
}

// The offscreen platform sends no enter or leave for a moved cursor, so the spot under the
// pointer hears of it the way the window system would tell it.
void TMonkey::FollowSpotUnderPointer(TBoardHighlight* spot) {
    if (spot == FSpotUnderPointer)
        return;
    if (FSpotUnderPointer)
        FSpotUnderPointer->CMMouseLeave(WParamFromPlatform);
    FSpotUnderPointer = spot;
    if (spot)
        spot->CMMouseEnter(WParamFromPlatform);
}

// Anywhere in a reachable window; the main window, holding the board, gets half of the events.
QString TMonkey::MovePointer(bool click) {
    QList<QWidget*> windows = PointerWindows();
    if (windows.isEmpty())
        return MoveOutside();
    QWidget* window = windows.contains(&FForm) && FRandom.bounded(2) == 0
                          ? &FForm
                          : windows.at(FRandom.bounded(qsizetype(windows.size())));
    const QPoint local(FRandom.bounded(window->width()), FRandom.bounded(window->height()));
    return PointAt(window, local, click);
}

// The small things a user aims at: spots, check boxes, jumpers and buttons on screen.
QList<QWidget*> TMonkey::Targets() const {
    QList<QWidget*> targets;
    for (QWidget* window : PointerWindows())
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->window() == window && widget->isVisible() &&
                (qobject_cast<TBoardHighlight*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                 qobject_cast<TTwoJumper*>(widget)))
                targets.append(widget);
    return targets;
}

QString TMonkey::AimPointer(bool click) {
    const QList<QWidget*> targets = Targets();
    if (targets.isEmpty())
        return MovePointer(click);
    QWidget* target = targets.at(FRandom.bounded(qsizetype(targets.size())));
    const QPoint local(FRandom.bounded(target->width()), FRandom.bounded(target->height()));
    return PointAt(target->window(), target->window()->mapFromGlobal(target->mapToGlobal(local)),
                   click);
}

// Whatever lies on top at that point gets the pointer, as on a real screen.
QString TMonkey::PointAt(QWidget* window, const QPoint& local, bool click) {
    const QPoint global = window->mapToGlobal(local);
    QWidget* target = QApplication::widgetAt(global);
    if (!target)
        target = window->childAt(local) ? window->childAt(local) : window;
    const QPoint at = target->mapFromGlobal(global);
    // What QTest::mouseMove does, less the timers it would run.
    QCursor::setPos(global);
    Settle();
    FollowSpotUnderPointer(qobject_cast<TBoardHighlight*>(target));
    // A click on the menu bar would open a menu that waits for its own choice; menu choices
    // come as choices instead.
    const bool onMenuBar =
        qobject_cast<QMenuBar*>(target) ||
        (target->parentWidget() && qobject_cast<QMenuBar*>(target->parentWidget()));
    if (!click || onMenuBar)
        return QStringLiteral("move to %1 at %2,%3").arg(NameOf(target)).arg(at.x()).arg(at.y());
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    return QStringLiteral("click on %1 at %2,%3").arg(NameOf(target)).arg(at.x()).arg(at.y());
}

QString TMonkey::MoveOutside() {
    PutPointerOffScreen();
    FollowSpotUnderPointer(nullptr);
    return QStringLiteral("move off every window");
}

bool TMonkey::GraceWaiting() const {
    const QList<TLeaveGrace*> graces = FForm.findChildren<TLeaveGrace*>();
    return std::any_of(graces.begin(), graces.end(),
                       [](const TLeaveGrace* grace) { return grace->Waiting(); });
}

// The only time that passes for the program: its timers run until each has looked once, and on
// while a spot waits for the pointer to reach its popup. The pointer rests meanwhile, so however
// late a timer comes, it finds what it would have found on time.
QString TMonkey::LetTimePass() {
    constexpr int EveryTimerOnce =
        2 * std::max(TPopupForm::CursorOnFrameInterval, TLeaveGrace::PollInterval);
    // Asked before the timers run: how far a waiting spot has got by now is a matter of time.
    const bool spotWaits = GraceWaiting();
    ++FCoverage.Pauses;
    FJustPaused = true;
    RunEventLoop(EveryTimerOnce);
    RunEventLoop(2 * TLeaveGrace::GraceInterval, [this] { return !GraceWaiting(); });
    if (!spotWaits)
        return QStringLiteral("pause");
    ++FCoverage.GracesDecided;
    return QStringLiteral("pause while a spot waits for its popup");
}

QString TMonkey::PressKey() {
    // No Alt (the menu bar would take it) and no Menu key (a context menu waits for a choice).
    static const Qt::Key keys[] = {Qt::Key_Space,  Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape,
                                   Qt::Key_Return, Qt::Key_Up,  Qt::Key_Down,    Qt::Key_Left,
                                   Qt::Key_Right,  Qt::Key_A,   Qt::Key_F1,      Qt::Key_Home};
    const Qt::Key key = keys[FRandom.bounded(int(std::size(keys)))];
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow() ? QApplication::activeWindow() : &FForm;
    QTest::keyClick(target, key);
    return QStringLiteral("key %1 to %2").arg(key, 0, 16).arg(NameOf(target));
}

QString TMonkey::ChooseMenuItem() {
    // Never File, Exit: the run would end.
    QList<QAction*> items{FForm.Howtousethisprogram1, FForm.TechnicalSupport1};
    for (TBoardHighlight* spot : Spots())
        if (QAction* item = spot->MenuItem(); item && !items.contains(item))
            items.append(item);
    QAction* item = items.at(FRandom.bounded(qsizetype(items.size())));
    item->trigger();
    Settle();
    return QStringLiteral("menu choice %1").arg(item->objectName());
}

// Shares of a thousand. A pause costs real time, so it comes seldom; but a hand on its way from a
// spot to the popup may stop there, and a pause then finds the spot waiting for it.
QString TMonkey::Step() {
    const int roll = static_cast<int>(FRandom.bounded(1000));
    const int pauseShare = GraceWaiting() ? 100 : 2;
    FJustPaused = false;
    QString event;
    if (roll >= 1000 - pauseShare)
        event = LetTimePass();
    else if (roll < 250)
        event = MovePointer(false);
    else if (roll < 400)
        event = MovePointer(true);
    else if (roll < 550)
        event = AimPointer(false);
    else if (roll < 750)
        event = AimPointer(true);
    else if (roll < 870)
        event = PressKey();
    else if (roll < 960)
        event = ChooseMenuItem();
    else
        event = MoveOutside();
    // Paints and deferred work of the event happen before the invariants are looked at.
    Settle();
    Count();
    return event;
}

void TMonkey::Count() {
    const QList<TCheckBox*> checks = FForm.FilterChecks();
    int checked = 0;
    for (int k = 0; k < checks.size(); ++k)
        checked |= checks[k]->isChecked() << k;
    if (checked != FLastFilters)
        ++FCoverage.FilterChanges;
    FLastFilters = checked;
    for (TBoardHighlight* spot : Spots()) {
        if (spot->Popup() && spot->Popup()->isVisible()) {
            ++FCoverage.PopupShown;
            if (spot->Pinned())
                ++FCoverage.PopupPinned;
        }
    }
    if (QAction* item = FForm.FilterHighlight->MenuItem(); item && item->isChecked())
        ++FCoverage.MenuMarked;
}

QString TMonkey::FilterMismatch() const {
    const QList<TCheckBox*> checks = FForm.FilterChecks();
    const QList<TTwoJumper*> jumpers = FForm.Jumpers();
    for (int k = 0; k < checks.size(); ++k)
        if (checks[k]->isChecked() != jumpers[k]->Closed())
            return QStringLiteral("filter check box %1 is %2 but its jumper is %3")
                .arg(k)
                .arg(checks[k]->isChecked() ? "checked" : "unchecked")
                .arg(jumpers[k]->Closed() ? "closed" : "open");
    return {};
}

QString TMonkey::PopupDuplicate() const {
    std::map<std::pair<QString, int>, int> counts;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<TPopupForm*>(window))
            if (++counts[{popup->windowTitle(), popup->Tag()}] > 1)
                return QStringLiteral("two popups \"%1\" with Tag %2")
                    .arg(popup->windowTitle())
                    .arg(popup->Tag());
    return {};
}

QString TMonkey::MenuMarkMismatch() const {
    for (TBoardHighlight* spot : Spots()) {
        QAction* item = spot->MenuItem();
        if (!item)
            continue;
        bool shownAndPinned = false;
        for (TBoardHighlight* member : spot->Group())
            if (member->Popup())
                shownAndPinned = member->Popup()->isVisible() && member->Pinned();
        if (item->isChecked() != shownAndPinned)
            return QStringLiteral("menu item %1 is %2 while its popup is %3")
                .arg(item->objectName())
                .arg(item->isChecked() ? "checked" : "unchecked")
                .arg(shownAndPinned ? "shown and pinned" : "not shown and pinned");
    }
    return {};
}

QString TMonkey::GraceOverdue() const {
    if (FJustPaused && GraceWaiting())
        return QStringLiteral("a spot still waits for the pointer long after its grace");
    return {};
}

QString TMonkey::Broken() const {
    for (const QString& fault :
         {FilterMismatch(), PopupDuplicate(), MenuMarkMismatch(), GraceOverdue()})
        if (!fault.isEmpty())
            return fault;
    if (QApplication::activePopupWidget())
        return QStringLiteral("a menu is left open: %1")
            .arg(NameOf(QApplication::activePopupWidget()));
    if (QApplication::activeModalWidget())
        return QStringLiteral("a modal window is open: %1")
            .arg(NameOf(QApplication::activeModalWidget()));
    return {};
}

QString TMonkey::TCoverage::Summary() const {
    return QStringLiteral("filter changes %1, events with a popup shown %2, pinned %3, menu item "
                          "marked %4, pauses %5, graces decided in a pause %6")
        .arg(FilterChanges)
        .arg(PopupShown)
        .arg(PopupPinned)
        .arg(MenuMarked)
        .arg(Pauses)
        .arg(GracesDecided);
}

// One run of the program under the monkey, from its start to the last event or the first fault.
struct TRun {
    QString Fault;
    int Events = 0;
    // The last few events, or every event when asked for.
    QStringList History;
    TMonkey::TCoverage Coverage;
};

QString NextFault(const TMonkey& monkey, const TMainForm& form, const TMessageBoxRecorder& boxes,
                  TPing& ping, int index) {
    QString fault = monkey.Broken();
    if (fault.isEmpty() && !boxes.Requests().isEmpty())
        fault = QStringLiteral("a message box appeared: %1").arg(boxes.Requests().first().Text);
    if (fault.isEmpty() && index % ResponsivenessPeriod == 0) {
        const int before = ping.Delivered;
        QCoreApplication::postEvent(&ping, new QEvent(TPing::Type));
        Settle();
        if (ping.Delivered != before + 1)
            fault = QStringLiteral("a posted event did not come through");
    }
    if (!form.isVisible())
        fault = QStringLiteral("the main window closed");
    return fault;
}

// How the hand goes on to the next event: at once, or, while a spot waits for it to reach the
// popup, only once the spot's grace has run out, as on a slow or busy machine.
enum class TPace { Brisk, Dawdling };

TRun RunMonkey(quint32 seed, int events, bool keepEveryEvent, TPace pace = TPace::Brisk) {
    TRun run;
    TMessageBoxRecorder boxes;
    // Wherever an earlier run left the pointer, a window shown under it would be entered at once.
    PutPointerOffScreen();
    auto form = std::make_unique<TMainForm>();
    TApplication::Instance()->setMainForm(form.get());
    form->showMaximized();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        run.Fault = QStringLiteral("the main window was never exposed");
        return run;
    }
    // The program's own start: the idle moment builds the windows, the timer shows Help.
    RunEventLoop(5000, [&form] {
        return form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible();
    });
    if (!form->SetSup->HelpForm() || !form->SetSup->HelpForm()->isVisible()) {
        run.Fault = QStringLiteral("the Help window did not appear at the start");
        return run;
    }

    TMonkey monkey(*form, seed);
    TPing ping;
    run.Fault = monkey.Broken();
    for (; run.Events < events && run.Fault.isEmpty(); ++run.Events) {
        run.History.append(QStringLiteral("#%1 %2").arg(run.Events).arg(monkey.Step()));
        if (!keepEveryEvent && run.History.size() > HistoryLength)
            run.History.removeFirst();
        run.Fault = NextFault(monkey, *form, boxes, ping, run.Events);
        if (pace == TPace::Dawdling && monkey.GraceWaiting())
            QThread::msleep(TLeaveGrace::GraceInterval + 2 * TLeaveGrace::PollInterval);
    }
    run.Coverage = monkey.Coverage();
    TApplication::Instance()->setMainForm(nullptr);
    return run;
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

public:
    // QtTest reads its time limit when the first test function starts, after this.
    TestMonkey() {
        if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            return;
        const qint64 events = EnvironmentNumber("MONKEY_EVENTS", DefaultEvents);
        const qint64 timeout = std::max(DefaultFunctionTimeout, events * FunctionTimeoutPerEvent);
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(timeout));
    }

private slots:
    void initTestCase() { PreviousHandler = qInstallMessageHandler(DropRaiseWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(PreviousHandler); }

    void aSeedReplaysExactly_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("pausesOnAGrace");
        QTest::newRow("default seed") << DefaultSeed << false;
        // This seed's run pauses while a spot waits for the pointer, whose decision then comes
        // from a timer.
        QTest::newRow("a pause on a spot's grace") << quint32(8) << true;
    }

    void aSeedReplaysExactly() {
        QFETCH(quint32, seed);
        QFETCH(bool, pausesOnAGrace);
        const TRun first = RunMonkey(seed, ReplayEvents, true);
        // Had a timer come due between two events, the slower run would go another way.
        const TRun second = RunMonkey(seed, ReplayEvents, true, TPace::Dawdling);
        qInfo("monkey: seed %u replayed over %d events; %s", seed, first.Events,
              qPrintable(first.Coverage.Summary()));
        QCOMPARE(first.Fault, QString());
        QCOMPARE(second.Events, first.Events);
        QCOMPARE(second.History, first.History);
        QCOMPARE(second.Coverage.Summary(), first.Coverage.Summary());
        // A replay of a run that never paused would leave the timers unproven.
        QVERIFY(first.Coverage.Pauses > 0);
        if (pausesOnAGrace)
            QVERIFY2(first.Coverage.GracesDecided > 0,
                     "the seed no longer pauses on a spot's grace; choose one that does");
    }

    void randomEventsKeepEveryInvariant() {
        const quint32 seed = static_cast<quint32>(EnvironmentNumber("MONKEY_SEED", DefaultSeed));
        const int events = EnvironmentNumber("MONKEY_EVENTS", DefaultEvents);
        qInfo("monkey: seed %u, %d events (MONKEY_SEED, MONKEY_EVENTS)", seed, events);

        const TRun run = RunMonkey(seed, events, false);
        if (!run.Fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\nlast events:\n%4\nreplay with "
                                            "MONKEY_SEED=%1 MONKEY_EVENTS=%5")
                                 .arg(seed)
                                 .arg(run.Events - 1)
                                 .arg(run.Fault, run.History.join(QLatin1Char('\n')))
                                 .arg(run.Events)));
        const TMonkey::TCoverage& seen = run.Coverage;
        qInfo("monkey: seed %u, %d events, every invariant held; %s", seed, run.Events,
              qPrintable(seen.Summary()));
        QVERIFY(seen.FilterChanges > 0);
        QVERIFY(seen.PopupShown > seen.PopupPinned);
        QVERIFY(seen.PopupPinned > 0);
        QVERIFY(seen.MenuMarked > 0);
        QVERIFY(seen.Pauses > 0);
    }
};

SETUP_TEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
