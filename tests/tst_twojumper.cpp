/*
 * Draws a TTwoJumper into images and checks its pixels one by one, then checks how its size,
 * repaints, clicks and kept drawing respond to changed values. Paint() renders a control without a
 * window, so in most tests a call to it is the control's paint, and the order of setter, resize
 * and Paint() calls is part of what is tested. At(), BoundsOf(), Contains() and BorderIs() read
 * the result by exact colour. Expected pictures come from fixed pixel positions or from a second
 * control whose image is turned, enlarged or drawn afresh. The tests of repaints and of the mouse
 * need a shown window instead, with TPaintCounter counting the paint events.
 */
#include "TRadioPanel.h"
#include "TTwoJumper.h"
#include "TestMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QtTest>

#include <functional>

using namespace SetupEnums;

namespace {

// The control's default colours as QColor, whose arguments run red, green, blue. TColor keeps red
// in its lowest byte, so the default JumperColor 0x00000080 is this Maroon and the default
// PinColor 0x0000FFFF is this Yellow.
const QColor Grey(0x80, 0x80, 0x80);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Black(0x00, 0x00, 0x00);

// The background expected around a jumper that does not sit on an option panel. It is read at each
// call, because constants of the namespace are initialised before the application object exists,
// and the palette belongs to the application.
QColor ButtonFace() {
    return QGuiApplication::palette().color(QPalette::Button);
}

// Paints the control into an image of its own at the given pixel density.
QImage Paint(QWidget* control, qreal ratio = 1.0) {
    // The image has one pixel per device pixel: 34 x 18 at ratio 2 becomes 68 x 36. With the ratio
    // set on it, the painter still works in the control's own 34 x 18 coordinates.
    QImage image(control->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A colour none of the tests expects: a pixel that nothing paints over stays magenta and fails
    // the comparison instead of passing by chance.
    image.fill(Qt::magenta);
    // render() runs the paint handler at once, even for a control that was never shown. A size
    // exchange waiting for the next paint therefore happens inside this call, after the image has
    // been given the old size.
    control->render(&image);
    // From here on the image counts as plain pixels, so a dense drawing can be compared with a
    // larger one made at ratio 1.
    image.setDevicePixelRatio(1.0);
    return image;
}

// The position must lie inside the image. The colours are compared exactly, so a pixel blended
// from two colours counts as neither of them.
QColor At(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// The smallest rectangle holding every pixel of the colour within the area.
QRect BoundsOf(const QImage& image, const QColor& colour, const QRect& area) {
    // A null rectangle united with another gives the other one, so the first hit sets the bounds
    // and later hits widen them. Without a hit the result stays null, which Contains() relies on.
    QRect bounds;
    // bottom() and right() belong to the rectangle: QRect(17, 0, 17, 18) covers columns 17 to 33
    // and rows 0 to 17. The area must not reach beyond the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(image, x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool Contains(const QImage& image, const QColor& colour) {
    return !BoundsOf(image, colour, image.rect()).isNull();
}

// Every pixel of the outermost ring of the image.
bool BorderIs(const QImage& image, const QColor& colour) {
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int x = 0; x <= right; ++x)
        if (At(image, x, 0) != colour || At(image, x, bottom) != colour)
            return false;
    for (int y = 0; y <= bottom; ++y)
        if (At(image, 0, y) != colour || At(image, right, y) != colour)
            return false;
    return true;
}

// Counts the paint events that reach one widget. The watched widget is also the parent, so the
// counter is deleted together with it and needs no owner of its own.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* watched) : QObject(watched) {
        watched->installEventFilter(this);
    }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        // False passes the event on; true would swallow it, and the widget would not be painted at
        // all.
        return false;
    }
};

// Delivers the pending update requests, and with them the paints they cause.
void FlushPaints() {
    // update() only posts a request, and several requests may be merged into one paint. The posted
    // events go first, then whatever the window system has queued, so that a count read afterwards
    // is final.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// A panel that passes qobject_cast to TRadioPanel but has a meta object and a type of its own. It
// separates a test for exactly TRadioPanel from one that accepts derived classes too.
class TDerivedPanel : public TRadioPanel {
    Q_OBJECT

public:
    using TRadioPanel::TRadioPanel;
};

using TParentFactory = std::function<QWidget*()>;
// QTest::addColumn accepts only types known to the meta type system, and a std::function is not
// one of them without this declaration.
Q_DECLARE_METATYPE(TParentFactory)

class TestTwoJumper : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in this order. A slot ending in _data is not a test: it fills
    // the table for the slot of the same name, which then runs once for every row.
    void defaults();
    void defaultControlIsOpenHeaderWithTwoPins();
    void openBodyIsSymmetric_data();
    void openBodyIsSymmetric();
    void closedControlIsShuntUnderPins();
    void noBorderHasNoOutline_data();
    void noBorderHasNoOutline();
    void orientationTurnsTheUprightDrawing_data();
    void orientationTurnsTheUprightDrawing();
    void quarterTurnedJumperStacksItsPins();
    void pinRadius_data();
    void pinRadius();
    void crossingChangeExchangesSizeAtNextPaint();
    void changeWithinPairKeepsSize();
    void changeBeforeFirstPaintKeepsSize();
    void crossingBackBeforePaintKeepsSize();
    void unchangedValueCausesNoRepaint_data();
    void unchangedValueCausesNoRepaint();
    void disabledLooksTheSame();
    void backgroundFollowsExactPanelOnly_data();
    void backgroundFollowsExactPanelOnly();
    void denseScreenDrawsAtDevicePixels();
    void mouseClick_data();
    void mouseClick();
    void clickOutsideAPanelTogglesAndFires();
    void drawingKeptUntilWhatItShowsChanges_data();
    void drawingKeptUntilWhatItShowsChanges();
};

void TestTwoJumper::defaults() {
    TTwoJumper jumper;
    QCOMPARE(jumper.size(), QSize(34, 18));
    QCOMPARE(jumper.Closed(), false);
    QCOMPARE(jumper.BaseColor(), TColor(0x00808080));
    QCOMPARE(jumper.PinColor(), TColor(0x0000FFFF));
    QCOMPARE(jumper.JumperColor(), TColor(0x00000080));
    QCOMPARE(jumper.Orientation(), otUp);
    QCOMPARE(jumper.BorderStyle(), bsSingle);
    for (const char* name :
         {"Closed", "BaseColor", "PinColor", "JumperColor", "Orientation", "BorderStyle"})
        QVERIFY2(jumper.metaObject()->indexOfProperty(name) >= 0, name);
    // setProperty() returns true only for a declared property. For an unknown name it would store
    // a dynamic property on the object instead, which is why the list of those must be empty at
    // the end.
    QVERIFY(jumper.setProperty("Orientation", QVariant::fromValue(otDown)));
    QCOMPARE(jumper.Orientation(), otDown);
    QVERIFY(jumper.dynamicPropertyNames().isEmpty());
}

void TestTwoJumper::defaultControlIsOpenHeaderWithTwoPins() {
    TTwoJumper jumper;
    const QImage image = Paint(&jumper);
    QCOMPARE(image.size(), QSize(34, 18));

    QVERIFY(BorderIs(image, ButtonFace()));
    // Rounded corners leave the corner pixel of the body in the background.
    QCOMPARE(At(image, 1, 1), ButtonFace());
    QCOMPARE(At(image, 32, 16), ButtonFace());
    // The outline runs just inside the margin.
    QCOMPARE(At(image, 17, 1), Black);
    QCOMPARE(At(image, 17, 16), Black);
    QCOMPARE(At(image, 1, 9), Black);
    QCOMPARE(At(image, 32, 9), Black);
    QCOMPARE(At(image, 17, 2), Grey);
    QCOMPARE(At(image, 2, 9), Grey);
    QCOMPARE(At(image, 17, 9), Grey);
    QCOMPARE(At(image, 31, 9), Grey);
    // The corner ellipse is 9 x 9: the outline runs straight along x 3..30 at top and bottom
    // and along rows 3..14 at both sides, and curves in between.
    for (const int row : {1, 16}) {
        QCOMPARE(At(image, 2, row), ButtonFace());
        for (int x = 3; x <= 30; ++x)
            QCOMPARE(At(image, x, row), Black);
        QCOMPARE(At(image, 31, row), ButtonFace());
    }
    for (const int column : {1, 32}) {
        QCOMPARE(At(image, column, 2), ButtonFace());
        for (int y = 3; y <= 14; ++y)
            QCOMPARE(At(image, column, y), Black);
        QCOMPARE(At(image, column, 15), ButtonFace());
    }

    // The area is split at column 17 to measure the pins separately; over the whole image both
    // would merge into one rectangle. The two mirror each other: columns 8 to 13 become 33 - 13 =
    // 20 to 33 - 8 = 25.
    QCOMPARE(BoundsOf(image, Yellow, QRect(0, 0, 17, 18)), QRect(QPoint(8, 6), QPoint(13, 11)));
    QCOMPARE(BoundsOf(image, Yellow, QRect(17, 0, 17, 18)), QRect(QPoint(20, 6), QPoint(25, 11)));
    QCOMPARE(At(image, 11, 9), Yellow);
    QCOMPARE(At(image, 23, 9), Yellow);
}

// All widths and heights are even. With an odd height the pins cannot sit in the middle, and the
// comparison of top and bottom would fail for a correct drawing.
void TestTwoJumper::openBodyIsSymmetric_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TOrientationType>("orientation");
    QTest::newRow("34 x 18 upright") << QSize(34, 18) << otUp;
    QTest::newRow("18 x 34 turned, as in the filter panel") << QSize(18, 34) << otRight;
    QTest::newRow("40 x 22 upright") << QSize(40, 22) << otUp;
    QTest::newRow("34 x 18 upside down") << QSize(34, 18) << otDown;
}

// The header base is drawn the same on both sides and at top and bottom: a lopsided outline is
// what a user sees first on an open jumper.
void TestTwoJumper::openBodyIsSymmetric() {
    QFETCH(QSize, size);
    QFETCH(TOrientationType, orientation);
    TTwoJumper jumper;
    jumper.setOrientation(orientation);
    jumper.resize(size);
    const QImage image = Paint(&jumper).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), size);
    // An empty picture is symmetric as well, so the outline must be there before the mirrored
    // images mean anything.
    QVERIFY(Contains(image, Black));
    QCOMPARE(image.mirrored(true, false), image);
    QCOMPARE(image.mirrored(false, true), image);
}

void TestTwoJumper::closedControlIsShuntUnderPins() {
    TTwoJumper jumper;
    jumper.setClosed(true);
    const QImage image = Paint(&jumper);

    // Closed, the drawing has neither the margin nor the rounded corners of the open one: the
    // outline lies on the outermost pixels, the fill starts at (1, 1), and no background shows
    // anywhere. The pins stay where they are on the open header.
    QVERIFY(BorderIs(image, Black));
    QCOMPARE(At(image, 1, 1), Maroon);
    QCOMPARE(At(image, 32, 16), Maroon);
    QCOMPARE(At(image, 17, 9), Maroon);
    QVERIFY(!Contains(image, ButtonFace()));
    QCOMPARE(BoundsOf(image, Yellow, QRect(0, 0, 17, 18)), QRect(QPoint(8, 6), QPoint(13, 11)));
    QCOMPARE(BoundsOf(image, Yellow, QRect(17, 0, 17, 18)), QRect(QPoint(20, 6), QPoint(25, 11)));
}

void TestTwoJumper::noBorderHasNoOutline_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("open") << false << Grey;
    QTest::newRow("closed") << true << Maroon;
}

void TestTwoJumper::noBorderHasNoOutline() {
    QFETCH(bool, closed);
    QFETCH(QColor, fill);

    TTwoJumper jumper;
    jumper.setClosed(closed);
    jumper.setBorderStyle(bsNone);
    const QImage image = Paint(&jumper);

    QVERIFY(!Contains(image, Black));
    // The open header keeps its margin of one pixel without a border, so its fill starts at 1; the
    // closed one starts at 0. The opposite edges follow from the size of 34 x 18: 33 - edge and 17
    // - edge.
    const int edge = closed ? 0 : 1;
    QCOMPARE(At(image, 17, edge), fill);
    QCOMPARE(At(image, edge, 9), fill);
    QCOMPARE(At(image, 33 - edge, 9), fill);
    QCOMPARE(At(image, 17, 17 - edge), fill);
    // Here both pins are taken together, from the left edge of the first to the right edge of the
    // second.
    QCOMPARE(BoundsOf(image, Yellow, image.rect()), QRect(QPoint(8, 6), QPoint(25, 11)));
}

void TestTwoJumper::orientationTurnsTheUprightDrawing_data() {
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("degrees");

    // An odd height puts the pins one row nearer the top edge, so every turn looks different.
    QTest::newRow("up") << otUp << QSize(34, 19) << 0;
    QTest::newRow("down, half turn") << otDown << QSize(34, 19) << 180;
    QTest::newRow("left, quarter counter-clockwise") << otLeft << QSize(19, 34) << 270;
    // QTransform turns clockwise for positive degrees, as y grows downwards. A quarter
    // counter-clockwise is therefore 270, and the image of 34 x 19 becomes 19 x 34.
    QTest::newRow("right, quarter clockwise") << otRight << QSize(19, 34) << 90;
}

void TestTwoJumper::orientationTurnsTheUprightDrawing() {
    QFETCH(TOrientationType, orientation);
    QFETCH(QSize, size);
    QFETCH(int, degrees);

    TTwoJumper upright;
    upright.resize(34, 19);
    const QImage uprightImage = Paint(&upright);
    // Confirms that the pattern is lopsided: of 19 rows, 6 lie above the pins and 7 below. If both
    // were equal, the half turn would look like the upright drawing and prove nothing.
    QCOMPARE(BoundsOf(uprightImage, Yellow, uprightImage.rect()),
             QRect(QPoint(8, 6), QPoint(25, 11)));

    // As a stored layout would give it: the size already fits the orientation.
    TTwoJumper jumper;
    // Nothing has been painted yet, so the change of orientation does not exchange the size given
    // here. After a first paint, going from upright to left or right would turn 19 x 34 into 34 x
    // 19.
    jumper.resize(size);
    jumper.setOrientation(orientation);
    const QImage image = Paint(&jumper);
    QCOMPARE(jumper.size(), size);
    QCOMPARE(image, uprightImage.transformed(QTransform().rotate(degrees)));
}

void TestTwoJumper::quarterTurnedJumperStacksItsPins() {
    TTwoJumper jumper;
    jumper.resize(18, 34);
    jumper.setOrientation(otRight);
    const QImage image = Paint(&jumper);

    // A quarter turn clockwise moves the upright pixel (x, y) to (17 - y, x). The first pin,
    // columns 8 to 13 and rows 6 to 11, thus lands in columns 6 to 11 and rows 8 to 13.
    QCOMPARE(BoundsOf(image, Yellow, QRect(0, 0, 18, 17)), QRect(QPoint(6, 8), QPoint(11, 13)));
    QCOMPARE(BoundsOf(image, Yellow, QRect(0, 17, 18, 17)), QRect(QPoint(6, 20), QPoint(11, 25)));
    // The header's top edge is turned to the right.
    QCOMPARE(At(image, 16, 17), Black);
    QCOMPARE(At(image, 17, 17), ButtonFace());
}

// The rectangles are given as x, y, width and height. The first pin is centred one pixel past the
// rounded W / 3.5, the second the same distance from the right edge: for W = 40 that is 11 + 1 =
// 12 and 40 - 12 = 28, so with r = 3 they start at 9 and 25. In the last row the height sets the
// radius, and rounding 2.5 up to 3 would give pins of 6 x 6 instead of 4 x 4.
void TestTwoJumper::pinRadius_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("firstPin");
    QTest::addColumn<QRect>("secondPin");

    // 34 / 3.5 = 9.71 gives 10; r = min(10 div 3, 18 / 4 = 4.5 to even 4) = 3.
    QTest::newRow("34 x 18") << QSize(34, 18) << QRect(8, 6, 6, 6) << QRect(20, 6, 6, 6);
    // 40 / 3.5 = 11.43 gives 11; 22 / 4 = 5.5 to even 6; r = min(3, 6) = 3; m = 11.
    QTest::newRow("H = 22") << QSize(40, 22) << QRect(9, 8, 6, 6) << QRect(25, 8, 6, 6);
    // 10 / 4 = 2.5 to even 2, below 10 div 3 = 3; m = 5.
    QTest::newRow("H = 10") << QSize(34, 10) << QRect(9, 3, 4, 4) << QRect(21, 3, 4, 4);
}

void TestTwoJumper::pinRadius() {
    QFETCH(QSize, size);
    QFETCH(QRect, firstPin);
    QFETCH(QRect, secondPin);

    TTwoJumper jumper;
    jumper.resize(size);
    const QImage image = Paint(&jumper);
    // The middle column separates the pins, so each half holds exactly one of them.
    const int half = size.width() / 2;
    QCOMPARE(BoundsOf(image, Yellow, QRect(0, 0, half, size.height())), firstPin);
    QCOMPARE(BoundsOf(image, Yellow, QRect(half, 0, size.width() - half, size.height())),
             secondPin);
}

void TestTwoJumper::crossingChangeExchangesSizeAtNextPaint() {
    TTwoJumper upright;
    const QImage uprightImage = Paint(&upright);

    TTwoJumper jumper;
    // The first paint matters: a change of orientation made before it leaves the size alone, as
    // changeBeforeFirstPaintKeepsSize() shows.
    Paint(&jumper);
    jumper.setOrientation(otLeft);
    // The setter alone does not touch the size; the exchange waits for the next paint.
    QCOMPARE(jumper.size(), QSize(34, 18));

    // The paint that exchanges the size still shows the image made for the old size.
    const QImage exchanging = Paint(&jumper);
    QCOMPARE(exchanging.size(), QSize(34, 18));
    QCOMPARE(jumper.size(), QSize(18, 34));

    const QImage turned = Paint(&jumper);
    QCOMPARE(turned, uprightImage.transformed(QTransform().rotate(270)));
    // One more paint must not exchange the size back: the exchange happens once for a change.
    Paint(&jumper);
    QCOMPARE(jumper.size(), QSize(18, 34));
}

// Up and down lie along the same axis, as do left and right. A change within such a pair turns the
// drawing but leaves width and height as they are.
void TestTwoJumper::changeWithinPairKeepsSize() {
    TTwoJumper upright;
    const QImage uprightImage = Paint(&upright);

    TTwoJumper jumper;
    Paint(&jumper);
    jumper.setOrientation(otDown);
    const QImage turned = Paint(&jumper);
    QCOMPARE(jumper.size(), QSize(34, 18));
    QCOMPARE(turned, uprightImage.transformed(QTransform().rotate(180)));
}

void TestTwoJumper::changeBeforeFirstPaintKeepsSize() {
    TTwoJumper jumper;
    jumper.setOrientation(otLeft);
    Paint(&jumper);
    QCOMPARE(jumper.size(), QSize(34, 18));
    // The mark was dropped, not kept for a later paint.
    Paint(&jumper);
    QCOMPARE(jumper.size(), QSize(34, 18));
}

// Two crossings before a paint cancel each other. If the exchange were merely noted at the first
// and not taken back at the second, an upright jumper would end up 18 x 34.
void TestTwoJumper::crossingBackBeforePaintKeepsSize() {
    TTwoJumper upright;
    const QImage uprightImage = Paint(&upright);

    TTwoJumper jumper;
    Paint(&jumper);
    jumper.setOrientation(otLeft);
    jumper.setOrientation(otUp);
    const QImage image = Paint(&jumper);
    Paint(&jumper);
    QCOMPARE(jumper.size(), QSize(34, 18));
    QCOMPARE(image, uprightImage);
}

// The current column holds each property's default, since the test sets it on a new control and
// expects no paint. A changed default has to be changed here and in defaults().
void TestTwoJumper::unchangedValueCausesNoRepaint_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<QVariant>("other");

    QTest::newRow("Closed") << QByteArray("Closed") << QVariant(false) << QVariant(true);
    QTest::newRow("BaseColor") << QByteArray("BaseColor") << QVariant::fromValue(TColor(0x808080))
                               << QVariant::fromValue(TColor(0x123456));
    QTest::newRow("PinColor") << QByteArray("PinColor") << QVariant::fromValue(TColor(0xFFFF))
                              << QVariant::fromValue(TColor(0x123456));
    QTest::newRow("JumperColor") << QByteArray("JumperColor") << QVariant::fromValue(TColor(0x80))
                                 << QVariant::fromValue(TColor(0x123456));
    QTest::newRow("BorderStyle") << QByteArray("BorderStyle") << QVariant::fromValue(bsSingle)
                                 << QVariant::fromValue(bsNone);
    // The other value stays upright. A turn to left or right would exchange the size during the
    // paint and cause a second one, so the count would not be 1.
    QTest::newRow("Orientation") << QByteArray("Orientation") << QVariant::fromValue(otUp)
                                 << QVariant::fromValue(otDown);
}

void TestTwoJumper::unchangedValueCausesNoRepaint() {
    QFETCH(QByteArray, property);
    QFETCH(QVariant, current);
    QFETCH(QVariant, other);

    QWidget window;
    window.resize(100, 100);
    auto* jumper = new TTwoJumper(&window);
    auto* counter = new TPaintCounter(jumper);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window's first paints may arrive late. They must have come and been flushed before the
    // count is reset, or they would be taken for paints caused by the setter.
    QTRY_VERIFY(counter->Count > 0);
    FlushPaints();
    counter->Count = 0;

    QVERIFY(jumper->setProperty(property, current));
    FlushPaints();
    QCOMPARE(counter->Count, 0);

    // The same way of waiting does deliver the paint of a real change.
    QVERIFY(jumper->setProperty(property, other));
    FlushPaints();
    // Exactly one: a setter that asked for no repaint would leave the count at 0.
    QCOMPARE(counter->Count, 1);
    QCOMPARE(jumper->property(property), other);
}

void TestTwoJumper::disabledLooksTheSame() {
    for (bool closed : {false, true}) {
        TTwoJumper jumper;
        jumper.setClosed(closed);
        const QImage enabled = Paint(&jumper);
        jumper.setEnabled(false);
        QCOMPARE(Paint(&jumper), enabled);
    }
}

// A factory instead of a widget, because each row needs a parent of its own, made when the row
// runs and deleted with it.
void TestTwoJumper::backgroundFollowsExactPanelOnly_data() {
    QTest::addColumn<TParentFactory>("makeParent");
    QTest::addColumn<bool>("panelColour");

    QTest::newRow("option panel") << TParentFactory([] { return new TRadioPanel; }) << true;
    QTest::newRow("derived option panel")
        << TParentFactory([] { return new TDerivedPanel; }) << false;
    QTest::newRow("plain widget") << TParentFactory([] { return new QWidget; }) << false;
}

void TestTwoJumper::backgroundFollowsExactPanelOnly() {
    QFETCH(TParentFactory, makeParent);
    QFETCH(bool, panelColour);

    std::unique_ptr<QWidget> parent(makeParent());
    if (auto* panel = qobject_cast<TRadioPanel*>(parent.get()))
        panel->setColor(0x00336699);
    // The parent owns the jumper, so the unique_ptr above removes both.
    auto* jumper = new TTwoJumper(parent.get());
    const QImage image = Paint(jumper);
    // The outermost ring of an open jumper is its margin and shows the background alone; a closed
    // one would cover it. The panel's TColor 0x00336699 has red in its low byte and reads as red
    // 0x99, green 0x66, blue 0x33. The derived panel is given this colour too, yet the button face
    // is expected there.
    QVERIFY(BorderIs(image, panelColour ? QColor(0x99, 0x66, 0x33) : ButtonFace()));
}

void TestTwoJumper::denseScreenDrawsAtDevicePixels() {
    // The same drawing made for the device pixels, not an enlarged copy: a 34 x 18 jumper at
    // twice the density looks exactly like a 68 x 36 jumper at single density.
    TTwoJumper large;
    large.resize(68, 36);
    const QImage expected = Paint(&large);

    TTwoJumper jumper;
    const QImage dense = Paint(&jumper, 2.0);
    QCOMPARE(dense.size(), QSize(68, 36));
    QCOMPARE(dense, expected);
    // One device pixel of margin and of outline; 68 / 3.5 = 19.43 gives 19, r = 6, m = 18.
    QCOMPARE(At(dense, 0, 18), ButtonFace());
    QCOMPARE(At(dense, 1, 18), Black);
    QCOMPARE(At(dense, 2, 18), Grey);
    // With W = 68 the first pin is centred on 19 + 1 = 20 and starts at 20 - 6 = 14, the second on
    // 68 - 20 = 48 and starts at 42. Both start at row 18 - 6 = 12 and are 12 pixels wide and
    // high.
    QCOMPARE(BoundsOf(dense, Yellow, QRect(0, 0, 34, 36)), QRect(14, 12, 12, 12));
    QCOMPARE(BoundsOf(dense, Yellow, QRect(34, 0, 34, 36)), QRect(42, 12, 12, 12));
}

void TestTwoJumper::mouseClick_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("clicked");

    QTest::newRow("left button") << Qt::LeftButton << QPoint(17, 9) << true;
    QTest::newRow("right button") << Qt::RightButton << QPoint(17, 9) << false;
    // Column 60 lies beyond the 34 columns of the jumper but within the window of 100. Press and
    // release must both fall on the control to make a click.
    QTest::newRow("released outside") << Qt::LeftButton << QPoint(60, 9) << false;
}

void TestTwoJumper::mouseClick() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, clicked);

    QWidget window;
    window.resize(100, 40);
    auto* jumper = new TTwoJumper(&window);
    int clicks = 0;
    QObject::connect(jumper, &TTwoJumper::clicked, [&] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(jumper, button, {}, QPoint(17, 9));
    QTest::mouseRelease(jumper, button, {}, releaseAt);
    // The state and the signal are checked together: an ignored click must neither toggle the
    // jumper nor reach the handler.
    QCOMPARE(jumper->Closed(), clicked);
    QCOMPARE(clicks, clicked ? 1 : 0);
}

void TestTwoJumper::clickOutsideAPanelTogglesAndFires() {
    QWidget parent;
    auto* jumper = new TTwoJumper(&parent);
    QList<bool> seen;
    // The handler reads the state while the signal is being sent, so the list holds true first
    // only if the jumper is toggled before it fires.
    QObject::connect(jumper, &TTwoJumper::clicked, [&] { seen.append(jumper->Closed()); });
    jumper->Click();
    jumper->Click();
    QCOMPARE(seen, (QList<bool>{true, false}));
}

// The finished drawing is kept between paints: it is made again exactly when something it shows
// has changed, and then it is the drawing a fresh control with those values makes.
void TestTwoJumper::drawingKeptUntilWhatItShowsChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("redrawn");
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("the same base colour again") << "same base" << false;
    QTest::newRow("the same orientation again") << "same orientation" << false;
    QTest::newRow("closed") << "closed" << true;
    QTest::newRow("base colour") << "base" << true;
    QTest::newRow("pin colour") << "pin" << true;
    QTest::newRow("jumper colour, closed") << "jumper" << true;
    // A colour that the present state does not show must not cost a new drawing: JumperColor
    // appears only when closed, BaseColor only when open. The change names without "open" or
    // "closed" stand for the state in which the colour is visible.
    QTest::newRow("jumper colour, open: not shown") << "jumper open" << false;
    QTest::newRow("base colour, closed: not shown") << "base closed" << false;
    QTest::newRow("border") << "border" << true;
    QTest::newRow("turned upside down") << "down" << true;
    QTest::newRow("turned on its side") << "left" << true;
    QTest::newRow("size") << "size" << true;
    QTest::newRow("pixel density") << "density" << true;
    QTest::newRow("the panel's colour") << "panel" << true;
    QTest::newRow("the panel's colour, the same again") << "same panel" << false;
}

void TestTwoJumper::drawingKeptUntilWhatItShowsChanges() {
    QFETCH(QString, change);
    QFETCH(bool, redrawn);
    TRadioPanel panel;
    auto* jumper = new TTwoJumper(&panel);
    // Upright although higher than wide: the size is set before the first paint and nothing turns
    // the control, so it stays 18 x 34 until a row changes it.
    jumper->setGeometry(0, 0, 18, 34);
    if (change == QLatin1String("jumper") || change == QLatin1String("base closed"))
        jumper->setClosed(true);
    // This paint makes the drawing whose key is compared below, and it counts as the first paint,
    // so the row "left" really exchanges the size to 34 x 18.
    Paint(jumper);
    // The key identifies the contents of the bitmap: it stays the same while the drawing is kept
    // and changes when the bitmap is replaced or painted on, even if the pixels come out equal.
    const qint64 before = jumper->ShownBitmap().cacheKey();
    qreal ratio = 1.0;
    const QMap<QString, std::function<void()>> changes{
        {"nothing", [] {}},
        {"same base", [jumper] { jumper->setBaseColor(jumper->BaseColor()); }},
        {"same orientation", [jumper] { jumper->setOrientation(otUp); }},
        {"closed", [jumper] { jumper->setClosed(true); }},
        {"base", [jumper] { jumper->setBaseColor(0x00123456); }},
        {"base closed", [jumper] { jumper->setBaseColor(0x00123456); }},
        {"pin", [jumper] { jumper->setPinColor(0x00654321); }},
        {"jumper", [jumper] { jumper->setJumperColor(0x00112233); }},
        {"jumper open", [jumper] { jumper->setJumperColor(0x00112233); }},
        {"border", [jumper] { jumper->setBorderStyle(bsNone); }},
        {"down", [jumper] { jumper->setOrientation(otDown); }},
        {"left", [jumper] { jumper->setOrientation(otLeft); }},
        {"size", [jumper] { jumper->resize(20, 40); }},
        {"density", [&ratio] { ratio = 2.0; }},
        {"panel", [&panel] { panel.setColor(0x00ABCDEF); }},
        {"same panel", [&panel] { panel.setColor(panel.Color()); }},
    };
    // value() would return an empty function for a name missing from the map, and calling that
    // throws. A misspelt row fails here with a plain message instead.
    QVERIFY(changes.contains(change));
    changes.value(change)();
    // Turned on its side, the control takes its new size at the first paint and paints again.
    Paint(jumper, ratio);
    // The density row changes only the ratio, through the reference its function holds, so the
    // ratio must be read after the change has run.
    const QImage painted = Paint(jumper, ratio);
    QCOMPARE(jumper->ShownBitmap().cacheKey() != before, redrawn);

    // Whatever was kept or drawn again, it is what a fresh control shows.
    TRadioPanel freshPanel;
    // The panel is declared before the control, so the control is destroyed first and leaves its
    // parent. In the other order the panel would delete an object that lives on the stack.
    freshPanel.setColor(panel.Color());
    TTwoJumper fresh(&freshPanel);
    // The geometry is taken over as it is after any exchange. The orientation set further down
    // comes before this control's first paint and so does not exchange the size again; one paint
    // is enough here.
    fresh.setGeometry(jumper->geometry());
    fresh.setClosed(jumper->Closed());
    fresh.setBaseColor(jumper->BaseColor());
    fresh.setPinColor(jumper->PinColor());
    fresh.setJumperColor(jumper->JumperColor());
    fresh.setBorderStyle(jumper->BorderStyle());
    fresh.setOrientation(jumper->Orientation());
    QCOMPARE(Paint(&fresh, ratio), painted);
}

// The moc output included below carries the meta objects of both Q_OBJECT classes of this source,
// TDerivedPanel and TestTwoJumper. It has to come after their definitions.
SETUP_TEST_MAIN(TestTwoJumper)
#include "tst_twojumper.moc"
