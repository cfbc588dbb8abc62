/*
 * Checks the services the program rests on outside its own forms: the choice of window system,
 * error boxes, idle and first-frame work, JPEG decoding, monitor and panel geometry, and the
 * record of the last input. Choices and geometry are tested as tables of plain values, so they
 * need no such desktop. Tests of time and errors turn the event loop until something has happened,
 * with TMessageBoxRecorder collecting the boxes that would be shown. TApplication::Instance() is
 * shared, so a main form that a test registers is withdrawn again at its end.
 */
#include "JpegDecoder.h"
#include "PlatformChoice.h"
#include "TAfterFirstFrame.h"
#include "TApplication.h"
#include "TMainPlace.h"
#include "TRestoredBounds.h"
#include "TWorkAreas.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
// registerEventType() reserves a number that Qt gives to no other registered event, so TThrower
// does not throw on an event it gets for another reason.
const QEvent::Type ThrowEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

// Throws before it counts, so Handled holds only the events that got through.
class TThrower : public QObject {
public:
    int Handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == ThrowEventType)
            throw ESetupError(QStringLiteral("handler failed: bad value"));
        ++Handled;
        return QObject::event(event);
    }
};
} // namespace

// A window that counts its paints.
class TPaintCounter : public QWidget {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    // An empty result means that nothing is imposed and Qt decides. The rows ask for X11 only when
    // a display is named and neither the arguments nor the environment has picked a platform.
    void platformChoice_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        // Qt tries the names of such a list in order, so Wayland remains as the fallback if xcb
        // cannot start.
        const QByteArray preferX11("xcb;wayland");
        QTest::newRow("X display, nothing chosen")
            << QStringList{} << QByteArray() << QByteArray(":0") << preferX11;
        QTest::newRow("XWayland beside Wayland")
            << QStringList{"-style", "fusion"} << QByteArray() << QByteArray(":1") << preferX11;
        QTest::newRow("only Wayland: Qt's own choice")
            << QStringList{} << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("-platform chosen") << QStringList{"-platform", "wayland"} << QByteArray()
                                          << QByteArray(":0") << QByteArray();
        // Qt takes its options with one dash or with two, so both spellings have to count as a
        // choice.
        QTest::newRow("--platform chosen") << QStringList{"--platform", "offscreen"} << QByteArray()
                                           << QByteArray(":0") << QByteArray();
        QTest::newRow("environment chosen")
            << QStringList{} << QByteArray("wayland") << QByteArray(":0") << QByteArray();
        QTest::newRow("a file named platform is no choice")
            << QStringList{"platform"} << QByteArray() << QByteArray(":0") << preferX11;
    }
    void platformChoice() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        QCOMPARE(ChosenPlatform(arguments, qpaPlatform, display), chosen);
    }

    void errorInEventHandlerShowsBoxAndGoesOn() {
        TMessageBoxRecorder boxes;
        TThrower thrower;
        QEvent failing(ThrowEventType);
        // sendEvent() delivers within this call, so the error must be caught before control
        // returns here. If it came through, the checks below would not be reached.
        QCoreApplication::sendEvent(&thrower, &failing);
        QCOMPARE(boxes.Requests().size(), 1);
        QCOMPARE(boxes.Requests().first().Text, QStringLiteral("handler failed: bad value"));
        QCOMPARE(boxes.Requests().first().Icon, QMessageBox::Critical);
        // The program goes on: later events are handled as usual.
        QEvent ordinary(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &ordinary);
        // 1 is the ordinary event alone, as the failing one threw before the count.
        QCOMPARE(thrower.Handled, 1);
    }

    // A plain std::runtime_error must reach the box just as ESetupError does. The later timer
    // shows that the event loop outlives the throw, and waiting for it makes sure the failing slot
    // has already run.
    void errorInSlotShowsBox() {
        TMessageBoxRecorder boxes;
        bool after = false;
        QTimer::singleShot(0, this, [] { throw std::runtime_error("slot failed"); });
        QTimer::singleShot(5, this, [&after] { after = true; });
        QTRY_VERIFY(after);
        QCOMPARE(boxes.Requests().size(), 1);
        QCOMPARE(boxes.Requests().first().Text, QStringLiteral("slot failed"));
    }

    // The real box, as the program shows it: over the main window, blocking every window of the
    // program until it is answered, and above the windows that stay on top (Help, popups), which
    // would otherwise hide it.
    void realErrorBoxIsModalOverEveryWindow() {
        QWidget mainForm;
        mainForm.setGeometry(100, 100, 400, 300);
        mainForm.show();
        QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        onTop.show();
        TApplication::Instance()->setMainForm(&mainForm);
        bool seen = false;
        // Queued before the box is asked for, because the question does not return until it is
        // answered. The timer fires inside the box's own event loop, looks at the box there and
        // clicks OK.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // A failed QVERIFY in a lambda leaves only the lambda, so this flag tells the test
            // itself that the box was met.
            seen = true;
            QCOMPARE(box->text(), QStringLiteral("The card cannot be reached."));
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QCOMPARE(box->parentWidget(), &mainForm);
            box->button(QMessageBox::Ok)->click();
        });
        TMessageBoxRequest request;
        request.Text = QStringLiteral("The card cannot be reached.");
        request.Icon = QMessageBox::Critical;
        request.Buttons = QMessageBox::Ok;
        const int answer = TApplication::AskAnyApplication(request);
        // mainForm lives on this stack, so its address is withdrawn before it goes.
        TApplication::Instance()->setMainForm(nullptr);
        QVERIFY(seen);
        QCOMPARE(answer, int(QMessageBox::Ok));
    }

    void idleHandlerFiresOncePerHook() {
        int calls = 0;
        TApplication* app = TApplication::Instance();
        app->setOnIdle([&calls](TApplication*) { ++calls; });
        // Processing pending events without waiting is no idle moment.
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
        RunEventLoop(2000, [&calls] { return calls > 0; });
        QCOMPARE(calls, 1);
        // Unhooked after firing: more idle moments do not run it again.
        RunEventLoop(50);
        QCOMPARE(calls, 1);
        // The handler is cleared as well as not called again, so a caller can tell from OnIdle()
        // whether work is still waiting.
        QVERIFY(!app->OnIdle());
        app->setOnIdle([&calls](TApplication*) { calls += 10; });
        RunEventLoop(2000, [&calls] { return calls > 1; });
        // 1 from the first handler and 10 from the second. Had the first run again the sum would
        // be 12, and a second run of the new one would give 21.
        QCOMPARE(calls, 11);
    }

    void workAfterFirstFrameRunsOnceAfterThePaint() {
        TPaintCounter window;
        window.resize(200, 100);
        int runs = 0;
        // -1 cannot be a paint count, so the check for at least 1 fails both for work that came
        // before the first paint and for a count that was not taken.
        int paintsBeforeWork = -1;
        // No pointer is kept: the search through the window's children at the end shows whether
        // the helper has removed itself.
        new TAfterFirstFrame(&window, [&] {
            ++runs;
            paintsBeforeWork = window.Paints;
        });
        // A turning event loop alone must not start the work while the window is still hidden and
        // has no frame.
        RunEventLoop(50);
        QCOMPARE(runs, 0);
        window.show();
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBeforeWork >= 1);
        // Later frames do not run it again, and the helper is gone.
        window.update();
        QTRY_VERIFY(window.Paints > paintsBeforeWork);
        RunEventLoop(50);
        QCOMPARE(runs, 1);
        QVERIFY(window.findChildren<TAfterFirstFrame*>().isEmpty());
    }

    void idleHandlerErrorReachesErrorBox() {
        TMessageBoxRecorder boxes;
        TApplication::Instance()->setOnIdle(
            [](TApplication*) { throw ESetupError(QStringLiteral("build failed")); });
        // The handler throws from an idle moment and not from a call made here, so the loop is
        // turned until the recorder holds a request.
        RunEventLoop(2000, [&boxes] { return !boxes.Requests().isEmpty(); });
        QCOMPARE(boxes.Requests().size(), 1);
        QCOMPARE(boxes.Requests().first().Text, QStringLiteral("build failed"));
    }

    void decodesJpegIntoRgb32() {
        const QImage image = DecodeJpeg(ReadFixture(QStringLiteral("small.jpg")));
        QCOMPARE(image.size(), QSize(16, 8));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        // The fixture is red on the left half and blue on the right half.
        const QColor left = image.pixelColor(2, 4);
        const QColor right = image.pixelColor(13, 4);
        // JPEG does not keep colours exactly, so bounds are checked and not values. Columns 2 and
        // 13 lie well inside the halves 0 to 7 and 8 to 15, away from the edge where compression
        // can blend them. Swapped red and blue channels would fail both checks.
        QVERIFY2(left.red() > 200 && left.blue() < 60, qPrintable(left.name()));
        QVERIFY2(right.blue() > 200 && right.red() < 60, qPrintable(right.name()));
    }

    void damagedJpegRaisesError_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("truncated") << QStringLiteral("truncated.jpg");
        QTest::newRow("not a jpeg") << QStringLiteral("not-a-jpeg.jpg");
        QTest::newRow("corrupt header") << QStringLiteral("corrupt-header.jpg");
        QTest::newRow("empty") << QStringLiteral("empty.jpg");
    }
    // Only ESetupError is caught, so another kind of exception fails the test. The prefix ties the
    // message to the decoder.
    void damagedJpegRaisesError() {
        QFETCH(QString, fixture);
        try {
            DecodeJpeg(ReadFixture(fixture));
            QFAIL("a damaged stream was decoded");
        } catch (const ESetupError& error) {
            QVERIFY(QString::fromUtf8(error.what()).startsWith(QStringLiteral("JPEG")));
        }
    }

    // A few hundred bytes whose header declares 60000 x 60000 pixels: refused for its size before
    // a 14 GB image is allocated, not later for its missing data.
    void oversizedJpegRefusedBeforeDecoding() {
        try {
            DecodeJpeg(ReadFixture(QStringLiteral("oversized.jpg")));
            QFAIL("an oversized picture was decoded");
        } catch (const ESetupError& error) {
            const QString message = QString::fromUtf8(error.what());
            // The type of the error is not enough here, since missing data raises ESetupError too.
            // The size in the text shows which check refused the picture.
            QVERIFY2(message.contains(QStringLiteral("60000 x 60000 pixels is too large")),
                     qPrintable(message));
        }
    }

    // The monitor that shows most of the main window is the one the program's windows go to.
    void mainWindowsMonitor_data() {
        QTest::addColumn<QRect>("mainOuter");
        QTest::addColumn<int>("monitor");
        // Left 1920 x 1080 at the origin (primary), right 1280 x 1024 beside it.
        QTest::newRow("maximised on the left") << QRect(0, 0, 1920, 1080) << 0;
        QTest::newRow("maximised on the right") << QRect(1920, 0, 1280, 1024) << 1;
        // Columns 1500 to 2499: 420 of them lie on the left monitor and 580 on the right.
        QTest::newRow("across both, mostly right") << QRect(1500, 100, 1000, 600) << 1;
        // Columns 1000 to 1999: 920 on the left monitor and 80 on the right.
        QTest::newRow("across both, mostly left") << QRect(1000, 100, 1000, 600) << 0;
        // The left monitor ends at 1920, so it shows 500 columns and the right one the other 500.
        // A tie goes to the earlier monitor in the list.
        QTest::newRow("equal on both: the first") << QRect(1420, 0, 1000, 600) << 0;
        QTest::newRow("on no monitor: the primary") << QRect(5000, 5000, 800, 600) << 0;
        // Only 300 x 124 pixels are on the screen, but no other monitor shows any of the window.
        QTest::newRow("partly off the screen, right") << QRect(2900, 900, 831, 645) << 1;
    }
    void mainWindowsMonitor() {
        QFETCH(QRect, mainOuter);
        QFETCH(int, monitor);
        // The work areas differ from the geometries, 30 off the bottom on the left and 24 off the
        // top on the right, so mixing up the two rectangles would be noticed.
        const QList<TMainPlace::TMonitor> monitors{
            {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1050)},
            {QRect(1920, 0, 1280, 1024), QRect(1920, 24, 1280, 1000)}};
        const TMainPlace place = TMainPlace::From(mainOuter, monitors, 0);
        // The origin is the window's own corner as given, even when it lies on no monitor.
        QCOMPARE(place.Origin, mainOuter.topLeft());
        QCOMPARE(place.Monitor.Geometry, monitors.at(monitor).Geometry);
        QCOMPARE(place.Monitor.WorkArea, monitors.at(monitor).WorkArea);
    }

    // What panels reserve, cut from the monitors as window managers cut it. Two monitors side by
    // side, 1920 x 1080 at the origin and 1366 x 768 to its right, make a root window of
    // 3286 x 1080; a strut lists left, right, top, bottom, then the ranges along each edge.
    void freeAreas_data() {
        QTest::addColumn<QSize>("root");
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<QList<QList<quint32>>>("struts");
        QTest::addColumn<QList<QRect>>("free");
        const QSize root(3286, 1080);
        const QRect left(0, 0, 1920, 1080);
        const QRect right(1920, 0, 1366, 768);
        const QList<QRect> both{left, right};
        QTest::newRow("one monitor, no panel")
            << QSize(1280, 1024) << QList<QRect>{QRect(0, 0, 1280, 1024)} << QList<QList<quint32>>{}
            << QList<QRect>{QRect(0, 0, 1280, 1024)};
        // The shorter monitor's bottom edge lies 312 above the root window's.
        QTest::newRow("40 at the bottom of the shorter right monitor")
            << root << both << QList<QList<quint32>>{{0, 0, 0, 352, 0, 0, 0, 0, 0, 0, 1920, 3285}}
            << QList<QRect>{left, QRect(1920, 0, 1366, 728)};
        // The right monitor's top is also the root window's, so the 40 come straight off its
        // height: 768 - 40 = 728.
        QTest::newRow("40 at the top of the right monitor")
            << root << both << QList<QList<quint32>>{{0, 0, 40, 0, 0, 0, 0, 0, 1920, 3285, 0, 0}}
            << QList<QRect>{left, QRect(1920, 40, 1366, 728)};
        // The band starts at 1080 - 40 = 1040. The right monitor already ends at 768, so it keeps
        // its full height although the range runs beneath it.
        QTest::newRow("40 at the bottom across both")
            << root << both << QList<QList<quint32>>{{0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 3285}}
            << QList<QRect>{QRect(0, 0, 1920, 1040), right};
        // Widths are measured from the root window's edges: 40 on the left is the left monitor's.
        QTest::newRow("40 on the left, along the right monitor's rows")
            << root << both << QList<QList<quint32>>{{40, 0, 0, 0, 0, 767, 0, 0, 0, 0, 0, 0}}
            << QList<QRect>{QRect(40, 0, 1880, 1080), right};
        // A panel on the right monitor's left edge reserves all of the left monitor beside it;
        // the left monitor would keep nothing, so there it does not count.
        QTest::newRow("a panel on the left edge of the right monitor")
            << root << both << QList<QList<quint32>>{{1960, 0, 0, 0, 0, 767, 0, 0, 0, 0, 0, 0}}
            << QList<QRect>{left, QRect(1960, 0, 1326, 768)};
        // The band starts at column 3286 - 30 = 3256, which leaves the right monitor 3256 - 1920 =
        // 1336. The left one ends long before it.
        QTest::newRow("30 on the right edge, the whole height")
            << root << both << QList<QList<quint32>>{{0, 30, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0}}
            << QList<QRect>{left, QRect(1920, 0, 1336, 768)};
        // A short panel still takes its edge's whole band from the monitor it stands on.
        QTest::newRow("a partial top panel over the left monitor's middle")
            << root << both << QList<QList<quint32>>{{0, 0, 24, 0, 0, 0, 0, 0, 800, 1099, 0, 0}}
            << QList<QRect>{QRect(0, 24, 1920, 1056), right};
        // Ranges include both ends: 1919 is the left monitor's last column, so the right one is
        // not touched. In the next row the single column 1920 is enough to cut the right one.
        QTest::newRow("a range that ends just before the right monitor")
            << root << both << QList<QList<quint32>>{{0, 0, 24, 0, 0, 0, 0, 0, 0, 1919, 0, 0}}
            << QList<QRect>{QRect(0, 24, 1920, 1056), right};
        QTest::newRow("a range that starts on the right monitor's first column")
            << root << both << QList<QList<quint32>>{{0, 0, 24, 0, 0, 0, 0, 0, 1920, 1920, 0, 0}}
            << QList<QRect>{left, QRect(1920, 24, 1366, 744)};
        // Below the shorter monitor the root window shows nothing.
        QTest::newRow("a strut that overlaps no monitor")
            << root << both << QList<QList<quint32>>{{0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 1920, 3285}}
            << both;
        // 1080 - 352 leaves the monitor down to 728 and 1080 - 372 down to 708. The bands overlap
        // and are not added up, so 708 stands, even though the taller dock covers only columns
        // 2000 to 2100.
        QTest::newRow("two docks at the bottom: the taller one counts")
            << root << both
            << QList<QList<quint32>>{{0, 0, 0, 352, 0, 0, 0, 0, 0, 0, 1920, 3285},
                                     {0, 0, 0, 372, 0, 0, 0, 0, 0, 0, 2000, 2100}}
            << QList<QRect>{left, QRect(1920, 0, 1366, 708)};
        // The right monitor loses 30 at the top, 20 at the right and what lies below 728: 1366 -
        // 20 = 1346 wide and 728 - 30 = 698 high. The strut of 10 on the left runs along its rows
        // too but ends far short of column 1920.
        QTest::newRow("docks on all four edges")
            << root << both
            << QList<QList<quint32>>{{0, 0, 0, 352, 0, 0, 0, 0, 0, 0, 1920, 3285},
                                     {10, 0, 0, 0, 0, 1079, 0, 0, 0, 0, 0, 0},
                                     {0, 20, 30, 0, 0, 0, 0, 767, 1920, 3285, 0, 0}}
            << QList<QRect>{QRect(10, 0, 1910, 1080), QRect(1920, 30, 1346, 698)};
        // The older property has no ranges: its bands span their whole edge.
        QTest::newRow("_NET_WM_STRUT at the top")
            << root << both << QList<QList<quint32>>{{0, 0, 25, 0}}
            << QList<QRect>{QRect(0, 25, 1920, 1055), QRect(1920, 25, 1366, 743)};
        // Measured from the root window's bottom, the band starts at 2048 - 1064 = 984 and so
        // covers the whole lower monitor as well. That one would keep nothing, so it stays whole
        // and only the upper one is cut.
        QTest::newRow("stacked: a bottom panel on the upper monitor")
            << QSize(1280, 2048)
            << QList<QRect>{QRect(0, 0, 1280, 1024), QRect(0, 1024, 1280, 1024)}
            << QList<QList<quint32>>{{0, 0, 0, 1064, 0, 0, 0, 0, 0, 0, 0, 1279}}
            << QList<QRect>{QRect(0, 0, 1280, 984), QRect(0, 1024, 1280, 1024)};
        QTest::newRow("property of another length: no strut")
            << root << both << QList<QList<quint32>>{{0, 0, 40}} << both;
    }
    void freeAreas() {
        QFETCH(QSize, root);
        QFETCH(QList<QRect>, monitors);
        QFETCH(QList<QList<quint32>>, struts);
        QFETCH(QList<QRect>, free);
        QList<TWorkAreas::TStrut> read;
        // The raw numbers pass through StrutOf first, so reading the property and cutting the
        // monitors are tested together.
        for (const QList<quint32>& values : struts)
            read.append(TWorkAreas::StrutOf(values, root));
        QCOMPARE(TWorkAreas::FreeAreas(root, monitors, read), free);
    }

    // Offscreen there is no X server to read panels from: the screens' available geometry stands.
    void freeAreasWithoutX11() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY(!screens.isEmpty());
        QList<QRect> available;
        for (const QScreen* screen : screens)
            available.append(screen->availableGeometry());
        // Comparing whole lists also fixes the order: the area at an index belongs to the screen
        // at the same index.
        QCOMPARE(TWorkAreas::Of(screens), available);
    }

    // The designed restored bounds 216,123 831 x 645 are the monitor's, on its work area.
    void restoredOnTheMonitor_data() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QRect>("restored");
        QTest::newRow("one screen at the origin")
            << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024) << QRect(216, 123, 831, 645);
        // 123 + 645 = 768 passes the bottom at 720, so the top moves up to 720 - 645 = 75.
        // Sideways 216 + 831 = 1047 fits, and x stays.
        QTest::newRow("1280 x 720: moved up to end at the bottom")
            << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720) << QRect(216, 75, 831, 645);
        // The bounds end at 768, just inside the work area's 770, so nothing moves.
        QTest::newRow("a bottom panel takes 30")
            << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 770) << QRect(216, 123, 831, 645);
        // The place is counted from the monitor's corner and not from the work area's, otherwise
        // the top would be 27 + 123 = 150.
        QTest::newRow("a top panel leaves the place alone when there is room")
            << QRect(0, 0, 1280, 1024) << QRect(0, 27, 1280, 997) << QRect(216, 123, 831, 645);
        // 831 and 645 are both more than the work area has, so the bounds take its size and its
        // corner.
        QTest::newRow("800 x 600: shrunk to the work area")
            << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
        QTest::newRow("on a monitor to the right")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 1024)
            << QRect(2136, 123, 831, 645);
        // x is -1280 + 216 = -1064. The bottom limit is the work area's 690 and not the monitor's
        // 720, which gives 690 - 645 = 45.
        QTest::newRow("on a monitor left of the origin, short")
            << QRect(-1280, 0, 1280, 720) << QRect(-1280, 0, 1280, 690)
            << QRect(-1064, 45, 831, 645);
        // 216 + 831 = 1047 is too wide for 1024, so x becomes 1024 - 831 = 193. y is 1024 + 123 =
        // 1147 and ends at 1792, exactly on the monitor's bottom edge.
        QTest::newRow("on a monitor below another")
            << QRect(0, 1024, 1024, 768) << QRect(0, 1024, 1024, 768) << QRect(193, 1147, 831, 645);
    }
    void restoredOnTheMonitor() {
        QFETCH(QRect, monitor);
        QFETCH(QRect, workArea);
        QFETCH(QRect, restored);
        QCOMPARE(TRestoredBounds::OnMonitor(QRect(216, 123, 831, 645), monitor, workArea),
                 restored);
    }

    // The last input decides whether focus marks show: a key, or the pointer.
    void keyboardInUseFollowsTheLastInput() {
        // Keys and pointer take turns, so the expected answer changes at each step and a value
        // that stuck would be caught by the next check. A mere move counts as pointer input,
        // without a click.
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY(TApplication::KeyboardInUseNow());
        QTest::mouseMove(&window, QPoint(10, 10));
        QVERIFY(!TApplication::KeyboardInUseNow());
        QTest::keyClick(&window, Qt::Key_Space);
        QVERIFY(TApplication::KeyboardInUseNow());
        QTest::mouseClick(&window, Qt::LeftButton);
        QVERIFY(!TApplication::KeyboardInUseNow());
    }
};

SETUP_TEST_MAIN(TestApplication)
#include "tst_application.moc"
