/*
 * Checks where TWindowFollower puts a window that belongs to a main window. The functions ending
 * in _data fill tables for the three tests of the placement and monitor calculations, which work
 * on plain rectangles and open no window. The other tests build a TFixture, move its main window
 * and compare where the second window ends up. They wait for the window to be exposed before
 * moving anything, and the fixture clears the application's main form again when it goes.
 */
#include "TMainPlace.h"
#include "TWindowFollower.h"
#include "TestMain.h"

#include <QMainWindow>

#include <memory>

using TMonitorState = TWindowFollower::TMonitorState;

namespace {
// Two monitors side by side, a panel of 40 pixels at the bottom of each.
const QRect Left(0, 0, 1280, 1024);
const QRect Right(1280, 0, 1280, 1024);
// The addresses of these two serve as the monitors' identities in the tables, so they must stay
// separate objects.
constexpr int Id1 = 1;
constexpr int Id2 = 2;

TMainPlace MainOn(const QRect& monitor) {
    TMainPlace place;
    place.Origin = monitor.topLeft();
    // The second rectangle leaves out the panel: for Left it is 1280 x 984, starting at the
    // origin.
    place.Monitor = {monitor, monitor.adjusted(0, 0, 0, -40)};
    return place;
}
} // namespace

class TestWindowFollower : public QObject {
    Q_OBJECT

private slots:
    void followedClient_data();
    void followedClient();
    void changedMonitors_data();
    void changedMonitors();
    void stoodOn_data();
    void stoodOn();
    void popupComesAlongWithItsSpot();
    void userMovedPopupKeepsItsOffset();
    void otherWindowsFollowOnlyWhileHidden();
};

void TestWindowFollower::followedClient_data() {
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("mainMonitor");
    QTest::addColumn<QPoint>("client");
    // A 300 x 200 client area in a frame of 4 pixels, a title bar of 20.
    QTest::newRow("beside the spot")
        << QPoint(600, 300) << QPoint(50, -60) << Left << QPoint(650, 240);
    // The wished place is x = 1150, where the client would end at 1450, so it is pulled back to
    // 976.
    QTest::newRow("beyond the right edge")
        << QPoint(1100, 300) << QPoint(50, 0) << Left << QPoint(1280 - 4 - 300, 300);
    QTest::newRow("above the top") << QPoint(600, 10) << QPoint(0, -5) << Left << QPoint(600, 20);
    // 780 + 200 + 4 = 984, so the lower frame edge meets the top of the panel.
    QTest::newRow("onto the panel")
        << QPoint(600, 900) << QPoint(0, 0) << Left << QPoint(600, 1024 - 40 - 4 - 200);
    // The wished x of 1550 lies on the other monitor; the main window's monitor wins over the
    // anchor's.
    QTest::newRow("left behind on the other monitor")
        << QPoint(1500, 300) << QPoint(50, 0) << Left << QPoint(1280 - 4 - 300, 300);
    QTest::newRow("on the right monitor")
        << QPoint(1500, 300) << QPoint(50, 0) << Right << QPoint(1550, 300);
    // 1300 - 100 = 1200 falls on the left monitor; 1284 leaves room for the 4 pixel frame.
    QTest::newRow("left of the right monitor")
        << QPoint(1300, 300) << QPoint(-100, 0) << Right << QPoint(1284, 300);
}

void TestWindowFollower::followedClient() {
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, offset);
    QFETCH(QRect, mainMonitor);
    QFETCH(QPoint, client);
    QCOMPARE(TWindowFollower::FollowedClient(anchor, offset, QSize(300, 200), QMargins(4, 20, 4, 4),
                                             MainOn(mainMonitor)),
             client);
}

void TestWindowFollower::changedMonitors_data() {
    QTest::addColumn<QList<TMonitorState>>("before");
    QTest::addColumn<QList<TMonitorState>>("after");
    QTest::addColumn<QList<QRect>>("changed");
    const QList<TMonitorState> two{{&Id1, Left, 96}, {&Id2, Right, 96}};
    QTest::newRow("unchanged") << two << two << QList<QRect>();
    QTest::newRow("right removed")
        << two << QList<TMonitorState>{{&Id1, Left, 96}} << QList<QRect>{Right};
    QTest::newRow("left removed") << two << QList<TMonitorState>{{&Id2, Right, 96}}
                                  << QList<QRect>{Left};
    // The old rectangle is expected, not the new one of 1024 x 768, as windows stood on the old
    // one.
    QTest::newRow("right made smaller")
        << two << QList<TMonitorState>{{&Id1, Left, 96}, {&Id2, QRect(1280, 0, 1024, 768), 96}}
        << QList<QRect>{Right};
    // Place and size stay the same here; the third value alone makes the monitor count as changed.
    QTest::newRow("left denser") << two
                                 << QList<TMonitorState>{{&Id1, Left, 192}, {&Id2, Right, 96}}
                                 << QList<QRect>{Left};
    // A monitor that was not there before is not reported.
    QTest::newRow("one added") << QList<TMonitorState>{{&Id1, Left, 96}} << two << QList<QRect>();
}

void TestWindowFollower::changedMonitors() {
    QFETCH(QList<TMonitorState>, before);
    QFETCH(QList<TMonitorState>, after);
    QFETCH(QList<QRect>, changed);
    QCOMPARE(TWindowFollower::ChangedMonitors(before, after), changed);
}

void TestWindowFollower::stoodOn_data() {
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<QList<QRect>>("changed");
    QTest::addColumn<bool>("stood");
    QTest::newRow("wholly on the removed one")
        << QRect(1500, 200, 300, 200) << QList<QRect>{Right} << true;
    // 80 of the 300 columns lie on Left and 220 on Right.
    QTest::newRow("mostly on the removed one")
        << QRect(1200, 200, 300, 200) << QList<QRect>{Right} << true;
    // Here 180 columns lie on Left and 120 on Right, so touching the changed monitor is not
    // enough.
    QTest::newRow("mostly on the other one")
        << QRect(1100, 200, 300, 200) << QList<QRect>{Right} << false;
    QTest::newRow("nothing changed") << QRect(1500, 200, 300, 200) << QList<QRect>() << false;
    // The monitors end at x = 2560, so the window overlaps neither.
    QTest::newRow("on no monitor") << QRect(3000, 200, 300, 200) << QList<QRect>{Right} << false;
}

void TestWindowFollower::stoodOn() {
    QFETCH(QRect, outer);
    QFETCH(QList<QRect>, changed);
    QFETCH(bool, stood);
    QCOMPARE(TWindowFollower::StoodOn(outer, {Left, Right}, changed), stood);
}

namespace {
// A main window with a control in it and a window of the program beside it, offscreen: no
// frames, places as the program sets them.
struct TFixture {
    QMainWindow Main;
    QWidget* Spot = nullptr;
    std::unique_ptr<QWidget> Window;
    TWindowFollower* Follower = nullptr;

    // With followSpot false, SetFollowed is not called and the window is just another one of the
    // program.
    explicit TFixture(bool followSpot) {
        Main.setCentralWidget(new QWidget);
        Spot = new QWidget(Main.centralWidget());
        Spot->setGeometry(100, 80, 40, 30);
        Main.setGeometry(50, 60, 600, 400);
        TApplication::Instance()->setMainForm(&Main);
        Main.show();
        Window = std::make_unique<QWidget>(nullptr, Qt::Tool);
        Window->resize(200, 150);
        Follower = new TWindowFollower(Window.get());
        if (followSpot)
            Follower->SetFollowed(Spot);
        // Client places throughout: move() would place the frame, which offscreen windows have.
        Window->setGeometry(
            QRect(Spot->mapToGlobal(QPoint(0, 0)) + QPoint(60, -20), Window->size()));
        Window->show();
    }
    // The destructor body runs before the members are destroyed, so the application lets go of
    // Main while it still exists.
    ~TFixture() { TApplication::Instance()->setMainForm(nullptr); }

    // Both points are in global coordinates, so the result stays the same when the two move
    // together.
    QPoint SpotOffset() const {
        return Window->geometry().topLeft() - Spot->mapToGlobal(QPoint(0, 0));
    }
};
} // namespace

void TestWindowFollower::popupComesAlongWithItsSpot() {
    TFixture fixture(true);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.Window.get()));
    fixture.Main.move(150, 90);
    QTRY_COMPARE(fixture.SpotOffset(), QPoint(60, -20));
    // The spot moves within the main window as its size changes.
    fixture.Spot->move(220, 140);
    fixture.Main.resize(700, 500);
    QTRY_COMPARE(fixture.SpotOffset(), QPoint(60, -20));
    // Hidden meanwhile, shown again beside the spot.
    fixture.Window->hide();
    fixture.Main.move(20, 30);
    fixture.Window->show();
    // Compared without retrying: the place must be right as soon as show() returns.
    QCOMPARE(fixture.SpotOffset(), QPoint(60, -20));
}

void TestWindowFollower::userMovedPopupKeepsItsOffset() {
    TFixture fixture(true);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.Window.get()));
    // From the offset (60, -20) this leads to (30, 180), which later moves must keep.
    fixture.Window->setGeometry(fixture.Window->geometry().translated(-30, 200));
    fixture.Main.move(120, 100);
    QTRY_COMPARE(fixture.SpotOffset(), QPoint(30, 180));
    fixture.Window->hide();
    fixture.Main.move(10, 10);
    fixture.Window->show();
    QCOMPARE(fixture.SpotOffset(), QPoint(30, 180));
}

void TestWindowFollower::otherWindowsFollowOnlyWhileHidden() {
    TFixture fixture(false);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.Window.get()));
    const QPoint shownAt = fixture.Window->geometry().topLeft();
    fixture.Main.move(150, 90);
    // Running the event loop gives a delayed move the chance to happen before the place is
    // compared.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(fixture.Window->geometry().topLeft(), shownAt);
    // From where the main window was as the window was hidden.
    fixture.Window->hide();
    fixture.Main.move(100, 120);
    fixture.Window->show();
    // The main window went from (150, 90) to (100, 120) while the window was hidden, hence (-50,
    // 30). Its earlier move from (50, 60) does not count, as the window was visible then.
    QCOMPARE(fixture.Window->geometry().topLeft(), shownAt + QPoint(-50, 30));
}

SETUP_TEST_MAIN(TestWindowFollower)
#include "tst_windowfollower.moc"
