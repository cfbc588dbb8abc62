// A seeded random stream of pointer moves, clicks, key presses and menu choices over the whole
// running program, with the program's invariants checked after every single event. A failure
// names the seed and the event index; MONKEY_SEED and MONKEY_EVENTS replay or lengthen a run.

#include "SetupCtrls.h"
#include "TApplication.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "template.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>

#include <map>
#include <memory>
#include <utility>

namespace {

constexpr quint32 DefaultSeed = 4108;
constexpr int DefaultEvents = 20000;
// Every this many events a posted event must come through, or the program hangs somewhere.
constexpr int ResponsivenessPeriod = 50;
constexpr int HistoryLength = 12;

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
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

    // How often the run saw the states worth reaching, so that a run which never got there
    // does not pass for one that checked them.
    struct TCoverage {
        int FilterChanges = 0;
        int PopupShown = 0;
        int PopupPinned = 0;
        int MenuMarked = 0;
    };
    const TCoverage& Coverage() const { return FCoverage; }

private:
    QList<QWidget*> PointerWindows() const;
    QList<TBoardHighlight*> Spots() const;
    QString MovePointer(bool click);
    QString AimPointer(bool click);
    QString PointAt(QWidget* window, const QPoint& local, bool click);
    QList<QWidget*> Targets() const;
    QString MoveOutside();
    QString PressKey();
    QString ChooseMenuItem();
    void FollowSpotUnderPointer(TBoardHighlight* spot);
    void Count();
    static QString NameOf(const QWidget* widget);

    QString FilterMismatch() const;
    QString PopupDuplicate() const;
    QString MenuMarkMismatch() const;

    TMainForm& FForm;
    QRandomGenerator FRandom;
    QPointer<TBoardHighlight> FSpotUnderPointer;
    TCoverage FCoverage;
    int FLastFilters = 0;
};

// The offscreen platform cannot raise windows and says so at every raise(); those lines would
// bury the report.
QtMessageHandler PreviousHandler = nullptr;
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("does not support raise()")))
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

// Windows a pointer can reach: the main window and every visible form over it, but no menus.
QList<QWidget*> TMonkey::PointerWindows() const {
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::Popup &&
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
            if (widget->isVisible() &&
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
    QTest::mouseMove(target, at);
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
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.bottomRight() + QPoint(50, 50));
    QCoreApplication::processEvents();
    FollowSpotUnderPointer(nullptr);
    return QStringLiteral("move off every window");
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
    QCoreApplication::processEvents();
    return QStringLiteral("menu choice %1").arg(item->objectName());
}

QString TMonkey::Step() {
    const int roll = static_cast<int>(FRandom.bounded(100));
    QString event;
    if (roll < 25)
        event = MovePointer(false);
    else if (roll < 40)
        event = MovePointer(true);
    else if (roll < 55)
        event = AimPointer(false);
    else if (roll < 75)
        event = AimPointer(true);
    else if (roll < 87)
        event = PressKey();
    else if (roll < 96)
        event = ChooseMenuItem();
    else
        event = MoveOutside();
    // Paints and deferred work of the event happen before the invariants are looked at.
    QCoreApplication::processEvents();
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

QString TMonkey::Broken() const {
    for (const QString& fault : {FilterMismatch(), PopupDuplicate(), MenuMarkMismatch()})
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

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PreviousHandler = qInstallMessageHandler(DropRaiseWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(PreviousHandler); }

    void randomEventsKeepEveryInvariant() {
        const quint32 seed = static_cast<quint32>(EnvironmentNumber("MONKEY_SEED", DefaultSeed));
        const int events = EnvironmentNumber("MONKEY_EVENTS", DefaultEvents);
        qInfo("monkey: seed %u, %d events (MONKEY_SEED, MONKEY_EVENTS)", seed, events);

        TMessageBoxRecorder boxes;
        auto form = std::make_unique<TMainForm>();
        TApplication::Instance()->SetMainForm(form.get());
        form->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The program's own start: the idle moment builds the windows, the timer shows Help.
        RunEventLoop(5000, [&form] {
            return form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible();
        });
        QVERIFY(form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible());

        TMonkey monkey(*form, seed);
        TPing ping;
        QStringList history;
        QString fault = monkey.Broken();
        int index = 0;
        for (; index < events && fault.isEmpty(); ++index) {
            history.append(QStringLiteral("#%1 %2").arg(index).arg(monkey.Step()));
            if (history.size() > HistoryLength)
                history.removeFirst();
            fault = monkey.Broken();
            if (fault.isEmpty() && !boxes.Requests().isEmpty())
                fault =
                    QStringLiteral("a message box appeared: %1").arg(boxes.Requests().first().Text);
            if (fault.isEmpty() && index % ResponsivenessPeriod == 0) {
                const int before = ping.Delivered;
                QCoreApplication::postEvent(&ping, new QEvent(TPing::Type));
                QCoreApplication::processEvents();
                if (ping.Delivered != before + 1)
                    fault = QStringLiteral("a posted event did not come through");
            }
            if (!form->isVisible())
                fault = QStringLiteral("the main window closed");
        }
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\nlast events:\n%4\nreplay with "
                                            "MONKEY_SEED=%1 MONKEY_EVENTS=%5")
                                 .arg(seed)
                                 .arg(index - 1)
                                 .arg(fault, history.join(QLatin1Char('\n')))
                                 .arg(index)));
        const TMonkey::TCoverage& seen = monkey.Coverage();
        qInfo("monkey: seed %u, %d events, every invariant held; filter changes %d, events with "
              "a popup shown %d, pinned %d, menu item marked %d",
              seed, index, seen.FilterChanges, seen.PopupShown, seen.PopupPinned, seen.MenuMarked);
        QVERIFY(seen.FilterChanges > 0);
        QVERIFY(seen.PopupShown > seen.PopupPinned);
        QVERIFY(seen.PopupPinned > 0);
        QVERIFY(seen.MenuMarked > 0);
        TApplication::Instance()->SetMainForm(nullptr);
    }
};

SETUP_TEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
