/*
 * Checks the blending of a highlight ring into an image by comparing single pixels with results
 * worked out by hand. Helpers build a source image, look up the style of a highlight type, pick
 * the level for a look and call RenderRing with the last column and row as extents. The tests then
 * read the bytes back and compare colours, the untouched area outside the ellipse, the fourth
 * byte, and sizes that must change nothing. Most expectations rest on one model: a pixel moves
 * towards the ring colour by a weight that depends on its distance from the centre, scaled by the
 * half-axes, and on the level.
 */
#include "RenderRing.h"
#include "TestMain.h"

#include <QImage>
#include <QtTest>

#include <array>

using namespace SetupEnums;

namespace {

using TRgb = std::array<int, 3>;

enum TLook { Idle, Bright, Hot };

QImage Uniform(int width, int height, int red, int green, int blue) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(red, green, blue));
    return image;
}

// Every pixel different, so that a mixed-up row or column shows.
QImage Patterned(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + y * 3) & 0xFF, (x * 5 + y * 11) & 0xFF, (x + y) & 0xFF));
    return image;
}

// Read from the bytes in memory, blue, green, red, fourth, as the blending walks them.
TRgb RgbAt(const QImage& image, int x, int y) {
    // QImage keeps RGB32 pixels as native 32-bit words, so blue comes first only on a
    // little-endian machine.
    const uchar* pixel = image.constScanLine(y) + 4 * x;
    return {pixel[2], pixel[1], pixel[0]};
}

// Reads memory directly because QImage::pixel reports an RGB32 pixel as opaque whatever its fourth
// byte holds.
uchar FourthByteAt(const QImage& image, int x, int y) {
    return image.constScanLine(y)[4 * x + 3];
}

// Ends the whole test program when the type has no style, so callers do not go on with zeroed
// levels. QVERIFY would not do here, as it expands to a bare return and this function has a
// result.
THighlightStyle StyleOf(THighlightType type) {
    THighlightStyle style{};
    if (!HighlightStyleOf(type, &style))
        qFatal("no style for highlight type %d", int(type));
    return style;
}

void Render(QImage& image, THighlightType type, TLook look) {
    const THighlightStyle style = StyleOf(type);
    const float level =
        look == Idle ? style.IdleLevel : (look == Bright ? style.BrightLevel : style.HotLevel);
    // The extents are the last indices, not the counts: a 65 pixel side gives 64 and a half-axis
    // of 32 around pixel 32. Bright selects its own level and also turns on the doubled weight
    // with the white core.
    RenderRing(image, image.width() - 1, image.height() - 1, level, style.Color, look == Bright);
}

} // namespace

// The macro specialises a Qt template, so it must stand at global scope although both types live
// in the unnamed namespace. It lets the test tables carry them as column values.
Q_DECLARE_METATYPE(TRgb)
Q_DECLARE_METATYPE(TLook)

class TestRenderRing : public QObject {
    Q_OBJECT

private slots:
    void settingsRingOverUniformBlue_data();
    void settingsRingOverUniformBlue();
    void ringColourOfEachType_data();
    void ringColourOfEachType();
    void unknownTypeHasNoStyle();
    void halvesGoToEven();
    void pixelsOutsideTheEllipseKeepTheirValue_data();
    void pixelsOutsideTheEllipseKeepTheirValue();
    void wideImageGetsAnEllipse_data();
    void wideImageGetsAnEllipse();
    void fourthByteIsKeptExceptUnderTheWhiteCore();
    void unusableSizeLeavesImageUnchanged_data();
    void unusableSizeLeavesImageUnchanged();
};

// Yellow is blended over 40, 80, 120 at levels 0.5 idle, 0.75 hot and 1 bright. The sampled pixels
// lie on the vertical axis, where the scaled distance is (y - 32) / 32, apart from the outside
// ones at distance 1.
void TestRenderRing::settingsRingOverUniformBlue_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TLook>("look");
    QTest::addColumn<TRgb>("expected");

    // The inner area takes 0.16 of the level. Idle gives a weight of 0.08, so red is 40 + 215 *
    // 0.08 = 57.2, stored as 57.
    QTest::newRow("centre idle") << QPoint(32, 32) << Idle << TRgb{57, 94, 110};
    QTest::newRow("centre bright") << QPoint(32, 32) << Bright << TRgb{74, 108, 101};
    QTest::newRow("centre hot") << QPoint(32, 32) << Hot << TRgb{66, 101, 106};
    // The band rises from distance 0.75 to its peak at 0.875 and falls to nothing at 1. Row 57 is
    // at 25 / 32 = 0.78125, a quarter of the way up, so the idle weight is 0.25 * 0.5 = 0.125 and
    // red becomes 66.875, stored as 67.
    QTest::newRow("band quarter idle") << QPoint(32, 57) << Idle << TRgb{67, 102, 105};
    // Bright doubles the band weight: 0.25 * 1 * 2 = 0.5, the same result as the idle peak.
    QTest::newRow("band quarter bright") << QPoint(32, 57) << Bright << TRgb{148, 168, 60};
    QTest::newRow("band quarter hot") << QPoint(32, 57) << Hot << TRgb{80, 113, 98};
    QTest::newRow("band peak idle") << QPoint(32, 60) << Idle << TRgb{148, 168, 60};
    // The doubled weight is 2 here, past 1, so the pixel turns white instead of yellow.
    QTest::newRow("band peak bright") << QPoint(32, 60) << Bright << TRgb{255, 255, 255};
    QTest::newRow("band peak hot") << QPoint(32, 60) << Hot << TRgb{201, 211, 30};
    QTest::newRow("band half idle") << QPoint(32, 62) << Idle << TRgb{94, 124, 90};
    // Row 62 is at 0.9375, halfway down the band. The doubled weight is exactly 1, which gives the
    // pure ring colour without white.
    QTest::newRow("band half bright") << QPoint(32, 62) << Bright << TRgb{255, 255, 0};
    QTest::newRow("band half hot") << QPoint(32, 62) << Hot << TRgb{121, 146, 75};
    QTest::newRow("outside idle") << QPoint(0, 32) << Idle << TRgb{40, 80, 120};
    QTest::newRow("outside bright") << QPoint(0, 32) << Bright << TRgb{40, 80, 120};
    QTest::newRow("outside hot") << QPoint(0, 32) << Hot << TRgb{40, 80, 120};
}

void TestRenderRing::settingsRingOverUniformBlue() {
    QFETCH(QPoint, pixel);
    QFETCH(TLook, look);
    QFETCH(TRgb, expected);

    QImage image = Uniform(65, 65, 40, 80, 120);
    Render(image, htSettings, look);
    QCOMPARE(RgbAt(image, pixel.x(), pixel.y()), expected);
}

void TestRenderRing::ringColourOfEachType_data() {
    QTest::addColumn<THighlightType>("type");
    QTest::addColumn<TLook>("look");
    QTest::addColumn<TRgb>("expected");

    // The band peak of a 65 x 65 image takes the full level of the ring colour.
    QTest::newRow("options idle, blue at 0.25") << htOptions << Idle << TRgb{30, 60, 154};
    QTest::newRow("options hot, blue at 0.5") << htOptions << Hot << TRgb{20, 40, 188};
    QTest::newRow("settings idle, yellow at 0.5") << htSettings << Idle << TRgb{148, 168, 60};
    QTest::newRow("calibration idle, red at 0.5") << htCalibration << Idle << TRgb{148, 40, 60};
    QTest::newRow("calibration hot, red at 0.75") << htCalibration << Hot << TRgb{201, 20, 30};
}

void TestRenderRing::ringColourOfEachType() {
    QFETCH(THighlightType, type);
    QFETCH(TLook, look);
    QFETCH(TRgb, expected);

    QImage image = Uniform(65, 65, 40, 80, 120);
    Render(image, type, look);
    QCOMPARE(RgbAt(image, 32, 60), expected);
}

// A failed lookup must return false and leave the caller's structure as it was. The values set
// beforehand make a write to the colour or the idle level visible.
void TestRenderRing::unknownTypeHasNoStyle() {
    THighlightStyle style{0x123456, 9.0f, 9.0f, 9.0f};
    QVERIFY(!HighlightStyleOf(static_cast<THighlightType>(3), &style));
    QCOMPARE(style.Color, TColor(0x123456));
    QCOMPARE(style.IdleLevel, 9.0f);
    QVERIFY(HighlightStyleOf(htCalibration, &style));
}

void TestRenderRing::halvesGoToEven() {
    // 22 * 0.5 + 255 * 0.5 = 138.5 goes down to the even 138; 11 stays 11.
    QImage image = Uniform(65, 65, 22, 22, 22);
    // At the band peak the idle level of 0.5 is the whole weight, which puts red and green exactly
    // on a half. Rounding halves upwards would give 139.
    Render(image, htSettings, Idle);
    QCOMPARE(RgbAt(image, 32, 60), (TRgb{138, 138, 11}));
}

void TestRenderRing::pixelsOutsideTheEllipseKeepTheirValue_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TLook>("look");

    QTest::newRow("65 x 65 idle") << QSize(65, 65) << Idle;
    QTest::newRow("65 x 65 bright") << QSize(65, 65) << Bright;
    QTest::newRow("97 x 29 bright") << QSize(97, 29) << Bright;
    QTest::newRow("29 x 97 hot") << QSize(29, 97) << Hot;
    // Both half-axes are 0.5, so each of the four pixels is a corner with u * u + v * v = 2. The
    // ring has nothing to paint.
    QTest::newRow("2 x 2, no pixel inside") << QSize(2, 2) << Bright;
}

void TestRenderRing::pixelsOutsideTheEllipseKeepTheirValue() {
    QFETCH(QSize, size);
    QFETCH(TLook, look);

    const QImage original = Patterned(size.width(), size.height());
    QImage image = original;
    Render(image, htSettings, look);

    const double a = (size.width() - 1) / 2.0;
    const double b = (size.height() - 1) / 2.0;
    int outside = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double u = (x - a) / a;
            const double v = (y - b) / b;
            // A distance of exactly 1 counts as outside, so the end pixels of both axes must keep
            // their value too.
            if (u * u + v * v < 1.0)
                continue;
            ++outside;
            QVERIFY2(image.pixel(x, y) == original.pixel(x, y),
                     qPrintable(QStringLiteral("pixel %1, %2 changed").arg(x).arg(y)));
        }
    }
    // Every pixel of the border rows and columns lies outside, and so do the corners.
    QVERIFY(outside >= 2 * size.width() + 2 * size.height() - 4);
}

void TestRenderRing::wideImageGetsAnEllipse_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TRgb>("expected");

    // Half-axes 48 and 14 around (48, 14); the idle ring of a settings spot over 40, 80, 120.
    const TRgb untouched{40, 80, 120};
    const TRgb innerTint{57, 94, 110};
    const TRgb bandPeak{148, 168, 60};
    QTest::newRow("centre") << QPoint(48, 14) << innerTint;
    // Column 12 is at (12 - 48) / 48 = -0.75, the inner edge of the band, and still has the plain
    // inner tint.
    QTest::newRow("inner, left on the long axis") << QPoint(12, 14) << innerTint;
    QTest::newRow("inner, right on the long axis") << QPoint(84, 14) << innerTint;
    // Row 4 is at -10 / 14, about -0.71, so it is still inside the band although it is just 10
    // pixels from the centre.
    QTest::newRow("inner, top on the short axis") << QPoint(48, 4) << innerTint;
    QTest::newRow("inner, bottom on the short axis") << QPoint(48, 24) << innerTint;
    // Column 6 is at -42 / 48 = -0.875, the middle of the band.
    QTest::newRow("band peak, left") << QPoint(6, 14) << bandPeak;
    QTest::newRow("band peak, right") << QPoint(90, 14) << bandPeak;
    QTest::newRow("end of the long axis") << QPoint(0, 14) << untouched;
    QTest::newRow("end of the short axis") << QPoint(48, 0) << untouched;
    // The point is about 39 pixels from the centre, within a circle of radius 48. Scaled by the
    // two half-axes its squares add up to about 1.14, so an ellipse leaves it out.
    QTest::newRow("inside a circle, outside the ellipse") << QPoint(10, 4) << untouched;
}

void TestRenderRing::wideImageGetsAnEllipse() {
    QFETCH(QPoint, pixel);
    QFETCH(TRgb, expected);

    QImage image = Uniform(97, 29, 40, 80, 120);
    Render(image, htSettings, Idle);
    QCOMPARE(RgbAt(image, pixel.x(), pixel.y()), expected);
}

void TestRenderRing::fourthByteIsKeptExceptUnderTheWhiteCore() {
    QImage plain = Uniform(65, 65, 40, 80, 120);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 65; ++x)
            plain.scanLine(y)[4 * x + 3] = 0x5A;
    // Copied before either rendering, so both images start with the same marker in the fourth
    // byte.
    QImage bright = plain;

    // Hot is the stronger of the two looks without doubling, and its peak weight of 0.75 stays
    // below 1, so the marker must survive across the whole image.
    Render(plain, htSettings, Hot);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 65; ++x)
            QCOMPARE(FourthByteAt(plain, x, y), uchar(0x5A));

    // Where the doubled weight passes 1 the pixel is first replaced by white with a zero byte.
    Render(bright, htSettings, Bright);
    QCOMPARE(FourthByteAt(bright, 32, 60), uchar(0));
    // Row 59 is at 27 / 32 = 0.84375, where the band has three quarters of its height. Doubled
    // that is 1.5, so the white core reaches beyond the peak row.
    QCOMPARE(FourthByteAt(bright, 32, 59), uchar(0));
    // A doubled weight of exactly 1 (h = 0.5) does not pass it.
    QCOMPARE(FourthByteAt(bright, 32, 62), uchar(0x5A));
    QCOMPARE(FourthByteAt(bright, 32, 57), uchar(0x5A));
    QCOMPARE(FourthByteAt(bright, 32, 32), uchar(0x5A));
}

void TestRenderRing::unusableSizeLeavesImageUnchanged_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");

    // An extent of 0 means a half-axis of 0, by which no distance can be scaled.
    QTest::newRow("one pixel wide") << QSize(1, 65) << 0 << 64;
    QTest::newRow("one pixel high") << QSize(65, 1) << 64 << 0;
    QTest::newRow("single pixel") << QSize(1, 1) << 0 << 0;
    QTest::newRow("negative extent") << QSize(65, 65) << -1 << 64;
    // Extents are last indices, so 64 is the largest that fits a 65 pixel side. With 65 the ring
    // would reach past the end of a row, and in the next case past the last row.
    QTest::newRow("wider than the image") << QSize(65, 65) << 65 << 64;
    QTest::newRow("higher than the image") << QSize(65, 65) << 64 << 65;
}

void TestRenderRing::unusableSizeLeavesImageUnchanged() {
    QFETCH(QSize, size);
    QFETCH(int, W);
    QFETCH(int, H);

    const QImage original = Patterned(size.width(), size.height());
    QImage image = original;
    const THighlightStyle style = StyleOf(htSettings);
    // Bright with the white core is the strongest look, so a stray write would stand out against
    // the pattern.
    RenderRing(image, W, H, style.BrightLevel, style.Color, true);
    QCOMPARE(image, original);
}

SETUP_TEST_MAIN(TestRenderRing)
#include "tst_renderring.moc"
