/*
 * Tests TBoardImage, a panel that shows a picture: its defaults, where it places itself and its
 * picture, when it counts as opaque, how it loads a picture from a path, and how names given to it
 * become pointers to other widgets. The drawing cases set the options, hand over a generated
 * picture through SetGraphic and compare DrawRect, geometry, Opaque or grabbed pixels. The
 * centring cases need a real paint, because that is when the board moves itself, and PaintOnce
 * supplies it. The tour cases send their event straight to the board, while the picture and
 * reference cases expect their message boxes and warnings by exact count or text.
 */
#include "SetupCtrls.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace SetupEnums;

namespace {
// Every pixel carries its own position, so a picture that is shifted or scaled no longer compares
// equal. Pixel (599, 552), for instance, is qRgb(87, 40, 127), since 599, 552 and 1151 are taken
// modulo 256.
QImage Gradient(int width, int height) {
    // Grabbed images are converted to this same format before a comparison, because QImage's
    // equality also requires equal formats.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

void SetGraphic(TBoardImage& board, const QImage& image,
                TPicture::TGraphicKind kind = TPicture::TGraphicKind::Bitmap) {
    // The TPicture is gone when this function returns, so cases that read the board's Picture()
    // later rely on setPicture having taken over the content and not the pointer.
    TPicture picture;
    picture.SetGraphic(image, kind);
    board.setPicture(&picture);
}

// Paints the panel's parent window once, as the first paint at run time would.
// Where a widget stood each time a paint reached it.
class TPaintPlaces : public QObject {
public:
    QList<QPoint> Places;

protected:
    // Notes the position before the widget handles the paint. The base class returns false, so the
    // paint still goes on to the widget. The cast holds because the filter is installed on a
    // widget only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Places.append(static_cast<QWidget*>(watched)->pos());
        return QObject::eventFilter(watched, event);
    }
};

void PaintOnce(QWidget& window) {
    window.show();
    // Exposure comes some time after show(), and a repaint before it may draw nothing. repaint()
    // then paints at once instead of queueing, so callers can check results straight away.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.repaint();
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without the suffix runs once for each row of it.
class TestBoardImage : public QObject {
    Q_OBJECT

private slots:
    void defaultsAfterCreate() {
        TBoardImage board;
        QCOMPARE(board.size(), QSize(105, 105));
        // Auto size is on from the start, so cases that need a panel size of their own switch it
        // off before they hand over a picture.
        QVERIFY(board.AutoSize());
        QVERIFY(board.Scale());
        QVERIFY(board.CenterOnForm());
        QVERIFY(!board.Center());
        QVERIFY(!board.Stretch());
        QVERIFY(!board.Transparent());
        QVERIFY(!board.First());
        QVERIFY(!board.Menu());
        QCOMPARE(board.Aspect(), 1.0);
        // The design place is recorded at the first paint, not at creation, so nothing is saved
        // yet.
        QVERIFY(!board.DesignPosSaved());
    }

    void mainWindowCaseDrawsOneToOneAndOpaque() {
        QWidget window;
        window.resize(900, 700);
        auto* board = new TBoardImage(&window);
        board->setAutoSize(false);
        // With stretch on, the panel has exactly the picture's size, so the scale factor is 1 and
        // the grab can be compared pixel for pixel.
        board->setStretch(true);
        board->setGeometry(134, 34, 600, 553);
        const QImage photograph = Gradient(600, 553);
        SetGraphic(*board, photograph);
        QVERIFY(board->Opaque());
        // Aspect is height divided by width, here about 0.92, not the more usual width by height.
        QCOMPARE(board->Aspect(), 553.0 / 600.0);
        QCOMPARE(board->DrawRect(), QRect(0, 0, 600, 553));
        // The grab has the picture's 600 x 553 pixels only at a device pixel ratio of 1; at a
        // ratio of 2 it would be 1200 x 1106 and the comparison would fail.
        const QImage shown = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, photograph);
    }

    void firstPaintRecordsDesignPlaceThenCentres_data() {
        QTest::addColumn<QSize>("parentSize");
        QTest::addColumn<QPoint>("expected");
        // (1032 - 600) / 2 = 216 and (776 - 553) / 2 = 223 / 2 = 111, with the half pixel dropped.
        QTest::newRow("1032 x 776") << QSize(1032, 776) << QPoint(216, 111);
        // (-1) div 2 truncates toward zero.
        QTest::newRow("one pixel narrower") << QSize(599, 553) << QPoint(0, 0);
        // (597 - 600) / 2 = -3 / 2 = -1, where rounding down would give -2. A parent smaller than
        // the board gives a negative place; it is not held at 0.
        QTest::newRow("three pixels narrower") << QSize(597, 556) << QPoint(-1, 1);
    }
    void firstPaintRecordsDesignPlaceThenCentres() {
        QFETCH(QSize, parentSize);
        QFETCH(QPoint, expected);
        // The parent is a plain container, so its own size is the size centred on.
        QWidget window;
        // Larger than any parent size in the table: centring on the window by mistake would give
        // an x of at least 300, which no row expects.
        window.resize(1200, 900);
        auto* parent = new QWidget(&window);
        parent->resize(parentSize);
        auto* board = new TBoardImage(parent);
        board->setAutoSize(false);
        board->setGeometry(134, 34, 600, 553);
        SetGraphic(*board, Gradient(600, 553));
        TPaintPlaces painted;
        // Installed before the window is shown, so the very first paint is seen too.
        board->installEventFilter(&painted);
        PaintOnce(window);
        // The values from setGeometry must survive the move, so the board has to save them before
        // it centres itself.
        QCOMPARE(board->DesignLeft(), 134);
        QCOMPARE(board->DesignTop(), 34);
        QCOMPARE(board->pos(), expected);
        // It has taken its place before the window's first paint reached it: no frame shows it
        // at the designed place.
        QVERIFY(!painted.Places.isEmpty());
        for (const QPoint& place : painted.Places)
            QCOMPARE(place, expected);
        board->removeEventFilter(&painted);
        // Later paints centre again but never record the design place anew.
        parent->resize(parentSize + QSize(100, 50));
        board->repaint();
        // Recording again at this paint would have saved the centred place, 216 in the first row,
        // in place of 134.
        QCOMPARE(board->DesignLeft(), 134);
        // The wider parent moves the board by half the growth: in the first row (1032 + 100 - 600)
        // / 2 = 266, which is 50 more than before.
        QCOMPARE(board->x(), (parentSize.width() + 100 - 600) / 2);
    }

    void centredPictureInLargerPanel() {
        TBoardImage board;
        board.setAutoSize(false);
        board.setCenter(true);
        board.resize(700, 600);
        SetGraphic(board, Gradient(600, 553));
        // (700 - 600) / 2 = 50 and (600 - 553) / 2 = 47 / 2 = 23, so the odd pixel ends up below
        // the picture.
        QCOMPARE(board.DrawRect(), QRect(50, 23, 600, 553));
        // The picture leaves a margin of the panel uncovered, so the board may not claim to paint
        // all of its area.
        QVERIFY(!board.Opaque());
        const QImage shown = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(50, 23), Gradient(600, 553).pixel(0, 0));
        // The far corner matches as well as the near one, which shows that the picture was moved
        // but not scaled.
        QCOMPARE(shown.pixel(50 + 599, 23 + 552), Gradient(600, 553).pixel(599, 552));
    }

    void stretchBeatsCenter() {
        TBoardImage board;
        board.setAutoSize(false);
        board.resize(700, 600);
        board.setCenter(true);
        board.setStretch(true);
        SetGraphic(board, Gradient(600, 553));
        // The picture fills both directions out of proportion, although Scale is on by default.
        // Keeping the proportions at a height of 600 would give a width of about 651.
        QCOMPARE(board.DrawRect(), QRect(0, 0, 700, 600));
        QVERIFY(board.Opaque());
    }

    void zeroSizePictureKeepsAspectAndSize() {
        TBoardImage board;
        board.setGeometry(10, 20, 300, 100);
        // Auto size is still on here, so this picture sets the aspect to 150 / 300 = 0.5 and
        // changes the panel's height from 100 to 150.
        SetGraphic(board, Gradient(300, 150));
        QCOMPARE(board.Aspect(), 0.5);
        // A null image measures 0 x 0, which gives no usable aspect and would shrink the panel to
        // nothing. The board keeps the values of the picture before it.
        SetGraphic(board, QImage());
        QCOMPARE(board.Aspect(), 0.5);
        QCOMPARE(board.geometry(), QRect(10, 20, 300, 150));
        QVERIFY(!board.Opaque());
    }

    void autoSizeFollowsNewPicture() {
        TBoardImage board;
        board.move(40, 50);
        SetGraphic(board, Gradient(300, 200));
        // Only the size follows the picture; the place set by move() stays.
        QCOMPARE(board.geometry(), QRect(40, 50, 300, 200));
        QVERIFY(board.Opaque());
    }

    void transparencyFollowsPanelExceptIconsAndMetafiles_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pictureTransparent");
        QTest::newRow("bitmap") << int(TPicture::TGraphicKind::Bitmap) << true;
        QTest::newRow("icon") << int(TPicture::TGraphicKind::Icon) << false;
        QTest::newRow("metafile") << int(TPicture::TGraphicKind::Metafile) << false;
    }
    void transparencyFollowsPanelExceptIconsAndMetafiles() {
        QFETCH(int, kind);
        QFETCH(bool, pictureTransparent);
        TBoardImage board;
        SetGraphic(board, Gradient(40, 40), static_cast<TPicture::TGraphicKind>(kind));
        // Auto size has made the panel 40 x 40, so the picture covers it whole and only
        // transparency can change the answer below.
        QVERIFY(board.Opaque());
        // Switched on after the picture is set, so the change has to reach a graphic that is
        // already there. A bitmap takes it over, while an icon or metafile keeps its own flag.
        board.setTransparent(true);
        QCOMPARE(board.Picture()->Transparent(), pictureTransparent);
        // The opaque mark follows the graphic's own transparency either way.
        QCOMPARE(board.Opaque(), !pictureTransparent);
    }

    void centresOnTheMainWindowsOuterSize() {
        QMainWindow window;
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        window.setMenuBar(new QMenuBar(&window));
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.resize(1032, 776);
        auto* board = new TBoardImage(client);
        board->setAutoSize(false);
        board->setGeometry(134, 34, 600, 553);
        // The outer size is read only after this, since the window system adds the frame when the
        // window is shown.
        PaintOnce(window);
        // Frame, caption and menu bar count: the outer size, not the client area, is centred on.
        const QSize outer = window.frameGeometry().size();
        // The result is a position inside client even though it is worked out from the outer size,
        // so the board sits off the client area's own middle by design of this rule.
        QCOMPARE(board->pos(), QPoint((outer.width() - 600) / 2, (outer.height() - 553) / 2));
    }

    // The tour does to the First spot what a hand does: onto it, a click, away; its popup ends
    // pinned, with its menu item's check mark.
    void startTourPinsTheFirstSpotsPopup() {
        TApplication::Instance()->setOnIdle(nullptr);
        QMainWindow window;
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        auto* menu = new QMenuBar(&window);
        window.setMenuBar(menu);
        auto* board = new TBoardImage(client);
        board->setAutoSize(false);
        board->setGeometry(134, 34, 600, 553);
        board->setMenu(menu);
        auto* first = new TBoardHighlight(board);
        first->setObjectName(QStringLiteral("First"));
        first->setGeometry(320, 312, 97, 29);
        first->setTitle(QStringLiteral("Manual &Filter Selection"));
        QStringList told;
        QObject::connect(first, &TBoardHighlight::clicked,
                         [&told, first] { told << "click " + first->objectName(); });
        // The spot is given by name, and ResolveReferences() looks the name up, so the spot must
        // already have its object name and its place under the board.
        board->setFirst(QStringLiteral("First"));
        board->ResolveReferences();
        PaintOnce(window);
        // The popup and the menu item are read further down, which makes sense only once the
        // spot's set-up is done.
        QVERIFY(first->SetUpDone());

        QEvent tour(UM_STARTTOUR);
        // sendEvent() returns after the board has handled the event, so the whole tour step can be
        // checked at once.
        QCoreApplication::sendEvent(board, &tour);
        QCOMPARE(told, QStringList{QStringLiteral("click First")});
        QVERIFY(first->Popup() && first->Popup()->isVisible());
        QVERIFY(first->Pinned());
        QVERIFY(first->Hovered());
        QVERIFY(first->MenuItem()->isChecked());
        // Pinned, not held: the pointer leaving the popup leaves it open.
        QVERIFY(!first->Popup()->CloseOnLeave());
        // A pinned popup does not go away by itself, so the test closes it.
        first->Popup()->close();
    }

    void startTourWithoutFirstDoesNothing() {
        TBoardImage board;
        QEvent tour(UM_STARTTOUR);
        // sendEvent() passes on what the receiver's event handling returned: the board reports the
        // event as handled even when it has no spot to act on.
        QVERIFY(QCoreApplication::sendEvent(&board, &tour));
    }

    // The layout's Picture is all a template gives: the board decodes it as it is assigned,
    // and what cannot be read or decoded reaches the standard error box with the board's name.
    void pictureNamedByTheLayoutIsDecoded_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QString>("reported");
        QTest::newRow("photograph") << "small.jpg" << QSize(16, 8) << QString();
        // An undecodable file leaves a size of 0 x 0, so the picture shown before is dropped and
        // not kept in its place.
        QTest::newRow("truncated")
            << "truncated.jpg" << QSize(0, 0)
            << "The card photograph (picture of BoardImage1) cannot be shown";
        QTest::newRow("corrupt") << "corrupt-header.jpg" << QSize(0, 0)
                                 << "The card photograph (picture of BoardImage1) cannot be shown";
        QTest::newRow("missing") << "absent.jpg" << QSize(0, 0) << "absent.jpg cannot be read";
    }
    void pictureNamedByTheLayoutIsDecoded() {
        QFETCH(QString, fixture);
        QFETCH(QSize, shown);
        QFETCH(QString, reported);
        QMainWindow window;
        auto* board = new TBoardImage(&window);
        board->setObjectName(QStringLiteral("BoardImage1"));
        // Gives the board an earlier 40 x 30 picture, so that a failed load can be seen to clear
        // it.
        SetGraphic(*board, Gradient(40, 30));
        TMessageBoxRecorder boxes;
        // Created after SetGraphic, so that only the change made by the path is counted.
        QSignalSpy changed(board, &TBoardImage::PictureChanged);
        const QString path = QStringLiteral(SETUP_FIXTURES_DIR "/") + fixture;
        board->setPicture(path);
        QCOMPARE(board->PictureSource(), path);
        // The change is signalled once whether or not the file could be decoded, and PictureSource
        // keeps the path even after a failure.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(board->Picture()->Graphic().size(), shown);
        QCOMPARE(boxes.Requests().size(), reported.isEmpty() ? 0 : 1);
        if (!reported.isEmpty())
            QVERIFY2(boxes.Requests().first().Text.contains(reported),
                     qPrintable(boxes.Requests().first().Text));
        // At one device pixel per pixel the large photograph is never decoded.
        QVERIFY(!board->LargePicture()->HasGraphic());
        // Assigning the same path again is no change, so no second signal follows.
        board->setPicture(path);
        QCOMPARE(changed.size(), 1);
    }

    // A mistyped reference leaves a board without its first spot or a popup without its panel;
    // resolving the layout says which one and why, and leaves the reference empty.
    void unresolvedReferencesAreReportedByName_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("all resolve") << "Spot"
                                     << "MainMenu"
                                     << "FilterPanel" << QStringList();
        QTest::newRow("no such component")
            << "Spott"
            << "MainMenu"
            << "FilterPanl"
            << QStringList{"BoardImage1.First names \"Spott\", which is no component of "
                           "MainForm; the reference stays empty",
                           "Spot.RadioPanel names \"FilterPanl\", which is no component of "
                           "MainForm; the reference stays empty"};
        QTest::newRow("wrong class")
            << "Label"
            << "Label"
            << "Spot"
            << QStringList{"BoardImage1.First names \"Label\", a QLabel, not a TBoardHighlight; "
                           "the reference stays empty",
                           "BoardImage1.Menu names \"Label\", a QLabel, not a QMenuBar; the "
                           "reference stays empty",
                           "Spot.RadioPanel names \"Spot\", a TBoardHighlight, not a "
                           "TRadioPanel; the reference stays empty"};
    }
    void unresolvedReferencesAreReportedByName() {
        QFETCH(QString, first);
        QFETCH(QString, menu);
        QFETCH(QString, panel);
        QFETCH(QStringList, warnings);
        QMainWindow window;
        window.setObjectName(QStringLiteral("MainForm"));
        auto* bar = new QMenuBar(&window);
        bar->setObjectName(QStringLiteral("MainMenu"));
        window.setMenuBar(bar);
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        (new QLabel(client))->setObjectName(QStringLiteral("Label"));
        auto* radio = new TRadioPanel(client);
        radio->setObjectName(QStringLiteral("FilterPanel"));
        auto* board = new TBoardImage(client);
        board->setObjectName(QStringLiteral("BoardImage1"));
        auto* spot = new TBoardHighlight(board);
        spot->setObjectName(QStringLiteral("Spot"));
        board->setFirst(first);
        board->setMenu(menu);
        spot->setRadioPanel(panel);
        // Each call expects its exact text, and the test fails if that warning never comes.
        for (const QString& warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // Turns every warning not listed above into a failure. Together with the loop, the
        // warnings must be exactly those of the row, and none at all for "all resolve".
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // One call on the window covers the references of both the board and the spot below it, so
        // all names must be set by now.
        TLayoutReferences::Resolve(&window);
        // In the wrong-class row "Label" does exist in the window, so finding a widget is not
        // enough: the reference stays null unless the type fits as well.
        QCOMPARE(board->First() != nullptr, first == QLatin1String("Spot"));
        QCOMPARE(board->Menu() != nullptr, menu == QLatin1String("MainMenu"));
        QCOMPARE(spot->RadioPanel() != nullptr, panel == QLatin1String("FilterPanel"));
    }
};

SETUP_TEST_MAIN(TestBoardImage)
#include "tst_boardimage.moc"
