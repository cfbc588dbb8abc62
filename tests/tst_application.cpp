#include "JpegDecoder.h"
#include "PlatformChoice.h"
#include "TAfterFirstFrame.h"
#include "TApplication.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QTimer>
#include <QWidget>

namespace {
const QEvent::Type ThrowEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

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
    void platformChoice_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        const QByteArray preferX11("xcb;wayland");
        QTest::newRow("X display, nothing chosen")
            << QStringList{} << QByteArray() << QByteArray(":0") << preferX11;
        QTest::newRow("XWayland beside Wayland")
            << QStringList{"-style", "fusion"} << QByteArray() << QByteArray(":1") << preferX11;
        QTest::newRow("only Wayland: Qt's own choice")
            << QStringList{} << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("-platform chosen") << QStringList{"-platform", "wayland"} << QByteArray()
                                          << QByteArray(":0") << QByteArray();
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
        QCoreApplication::sendEvent(&thrower, &failing);
        QCOMPARE(boxes.Requests().size(), 1);
        QCOMPARE(boxes.Requests().first().Text, QStringLiteral("handler failed: bad value"));
        QCOMPARE(boxes.Requests().first().Icon, QMessageBox::Critical);
        // The program goes on: later events are handled as usual.
        QEvent ordinary(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &ordinary);
        QCOMPARE(thrower.Handled, 1);
    }

    void errorInSlotShowsBox() {
        TMessageBoxRecorder boxes;
        bool after = false;
        QTimer::singleShot(0, this, [] { throw std::runtime_error("slot failed"); });
        QTimer::singleShot(5, this, [&after] { after = true; });
        QTRY_VERIFY(after);
        QCOMPARE(boxes.Requests().size(), 1);
        QCOMPARE(boxes.Requests().first().Text, QStringLiteral("slot failed"));
    }

    void idleHandlerFiresOncePerHook() {
        int calls = 0;
        TApplication* app = TApplication::Instance();
        app->SetOnIdle([&calls](TApplication*) { ++calls; });
        // Processing pending events without waiting is no idle moment.
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
        RunEventLoop(2000, [&calls] { return calls > 0; });
        QCOMPARE(calls, 1);
        // Unhooked after firing: more idle moments do not run it again.
        RunEventLoop(50);
        QCOMPARE(calls, 1);
        QVERIFY(!app->OnIdle());
        app->SetOnIdle([&calls](TApplication*) { calls += 10; });
        RunEventLoop(2000, [&calls] { return calls > 1; });
        QCOMPARE(calls, 11);
    }

    void workAfterFirstFrameRunsOnceAfterThePaint() {
        TPaintCounter window;
        window.resize(200, 100);
        int runs = 0;
        int paintsBeforeWork = -1;
        new TAfterFirstFrame(&window, [&] {
            ++runs;
            paintsBeforeWork = window.Paints;
        });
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
        TApplication::Instance()->SetOnIdle(
            [](TApplication*) { throw ESetupError(QStringLiteral("build failed")); });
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
            QVERIFY2(message.contains(QStringLiteral("60000 x 60000 pixels is too large")),
                     qPrintable(message));
        }
    }
};

SETUP_TEST_MAIN(TestApplication)
#include "tst_application.moc"
