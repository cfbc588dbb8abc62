#include "BoardFixture.h"
#include "RenderRing.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "template.h"

#include <QCursor>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace SetupEnums;

// The whole program runs at twice the density here: the scale factor is read when the
// application object is made, which is before any test code runs, so it is set while the test
// executable is loaded.
namespace {
const bool DenseScreen = qputenv("QT_SCALE_FACTOR", "2");
} // namespace

class TestSpotHiDpi : public QObject {
    Q_OBJECT

private slots:
    void RingIsDrawnAtDevicePixels();
    void TinySpotHasNoRingAtAnyDensity();
    void BoardDrawsLargePictureAtDevicePixels();
    void BoardRenderedAtOnePixelPerPixelShowsItsPicture();
    void RingsBlendOverLargePicture_data();
    void RingsBlendOverLargePicture();
    void FractionalRatioScalesLargePictureDown_data();
    void FractionalRatioScalesLargePictureDown();
    void ProgramLoadsLargePhotographOnDenseScreen();
    void LargePictureComesFromTheAt2xFileQuietly_data();
    void LargePictureComesFromTheAt2xFileQuietly();
};

namespace {
QImage AtRatio(QImage image, qreal ratio) {
    image.setDevicePixelRatio(ratio);
    return image;
}

// Mean absolute difference per channel of two images of one size.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

QImage Painted(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

void TestSpotHiDpi::RingIsDrawnAtDevicePixels() {
    QVERIFY(DenseScreen);
    TBoardFixture f(TBoardFixture::AsDesigned);
    const QRect area(37, 51, 64, 41);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Spot"), area, QString(), htOptions);
    f.Show();
    QCOMPARE(spot->devicePixelRatioF(), 2.0);
    QVERIFY(spot->SetUpDone());

    for (const QImage* image : {&spot->IdleImage(), &spot->HotImage(), &spot->BrightImage()}) {
        QCOMPARE(image->size(), area.size() * 2);
        QCOMPARE(image->devicePixelRatio(), 2.0);
    }
    // The photograph under the spot, each pixel doubled as the board draws it at this density,
    // with the ring drawn over the full device size.
    QImage under = TBoardFixture::Photograph().copy(area).scaled(area.size() * 2);
    under.setDevicePixelRatio(2);
    QImage expected = under;
    RenderRing(expected, expected.width() - 1, expected.height() - 1, 0.5f, 0x00FF0000, false);
    QCOMPARE(spot->HotImage(), expected);
    // A ring drawn at the logical size and enlarged would differ from one drawn at device size.
    QImage logical = TBoardFixture::Photograph().copy(area);
    RenderRing(logical, area.width() - 1, area.height() - 1, 0.5f, 0x00FF0000, false);
    QVERIFY(spot->HotImage() != logical.scaled(area.size() * 2));

    // What the spot puts on the screen is the device-pixel image itself.
    const QImage shown = spot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), area.size() * 2);
    QCOMPARE(shown, spot->IdleImage());
}

void TestSpotHiDpi::TinySpotHasNoRingAtAnyDensity() {
    TBoardFixture f(TBoardFixture::AsDesigned);
    const QRect area(60, 60, 1, 30);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Tiny"), area);
    f.Show();
    QImage under = TBoardFixture::Photograph().copy(area).scaled(area.size() * 2);
    under.setDevicePixelRatio(2);
    QCOMPARE(spot->IdleImage(), under);
    QCOMPARE(spot->BrightImage(), under);
}

void TestSpotHiDpi::BoardDrawsLargePictureAtDevicePixels() {
    TBoardFixture f(TBoardFixture::AsDesigned);
    f.AddLargePicture();
    f.Show();
    // The layout is the small picture's.
    QCOMPARE(f.Board->size(), QSize(600, 553));
    QCOMPARE(f.Board->Picture()->Graphic(), TBoardFixture::Photograph());
    const QImage shown = Painted(f.Board);
    QCOMPARE(shown.size(), QSize(1200, 1106));
    QCOMPARE(shown, AtRatio(TBoardFixture::LargePhotograph(), 2));
}

// Rendered into an image of its own, the board draws for that image's density, not its screen's.
void TestSpotHiDpi::BoardRenderedAtOnePixelPerPixelShowsItsPicture() {
    TBoardFixture f(TBoardFixture::AsDesigned);
    f.AddLargePicture();
    f.Show();
    QImage rendered(f.Board->size(), QImage::Format_RGB32);
    rendered.fill(Qt::black);
    f.Board->render(&rendered);
    QCOMPARE(rendered, TBoardFixture::Photograph());
}

void TestSpotHiDpi::RingsBlendOverLargePicture_data() {
    QTest::addColumn<int>("look");
    QTest::addColumn<float>("level");
    QTest::addColumn<bool>("bright");
    QTest::newRow("idle") << 0 << 0.25f << false;
    QTest::newRow("bright") << 1 << 1.0f << true;
    QTest::newRow("hot") << 2 << 0.5f << false;
}

void TestSpotHiDpi::RingsBlendOverLargePicture() {
    QFETCH(int, look);
    QFETCH(float, level);
    QFETCH(bool, bright);
    TBoardFixture f(TBoardFixture::AsDesigned);
    f.AddLargePicture();
    const QRect area(37, 51, 64, 41);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Spot"), area, QString(), htOptions);
    f.Show();
    const QImage* images[] = {&spot->IdleImage(), &spot->BrightImage(), &spot->HotImage()};
    QImage expected =
        TBoardFixture::LargePhotograph().copy(QRect(area.topLeft() * 2, area.size() * 2));
    RenderRing(expected, expected.width() - 1, expected.height() - 1, level, 0x00FF0000, bright);
    QCOMPARE(*images[look], AtRatio(expected, 2));
    QCOMPARE(Painted(spot), spot->IdleImage());
}

void TestSpotHiDpi::FractionalRatioScalesLargePictureDown_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("deviceSize");
    QTest::newRow("1.25") << 1.25 << QSize(750, 691);
    QTest::newRow("1.5") << 1.5 << QSize(900, 830);
}

// The whole board as a spot would capture it at a fractional ratio: the large picture brought
// down to the device size with area averaging, never the small one brought up.
void TestSpotHiDpi::FractionalRatioScalesLargePictureDown() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, deviceSize);
    TBoardFixture f(TBoardFixture::AsDesigned);
    f.AddLargePicture();
    QImage captured(f.Board->size() * ratio, QImage::Format_RGB32);
    captured.setDevicePixelRatio(ratio);
    captured.fill(Qt::black);
    f.Board->PaintPictureInto(captured, f.Board->rect());
    QCOMPARE(captured.size(), deviceSize);
    const QImage down = TBoardFixture::LargePhotograph().scaled(deviceSize, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation);
    QCOMPARE(captured, AtRatio(down, ratio));
    const QImage up = TBoardFixture::Photograph().scaled(deviceSize, Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation);
    QVERIFY(captured != AtRatio(up, ratio));
}

// The program's own photographs: the large one is the same card, drawn again rather than
// enlarged, so brought down to the small size it is close to the small picture but not equal to
// it, and its doubled pixels are not what it shows.
void TestSpotHiDpi::ProgramLoadsLargePhotographOnDenseScreen() {
    TMainForm form;
    TApplication::Instance()->setOnIdle(nullptr);
    const QImage& small = form.BoardImage1->Picture()->Graphic();
    const QImage& large = form.BoardImage1->LargePicture()->Graphic();
    QCOMPARE(small.size(), QSize(600, 553));
    QCOMPARE(large.size(), QSize(1200, 1106));
    QCOMPARE(form.BoardImage1->size(), QSize(600, 553));
    const QImage halved =
        large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Measured: 3.7 aligned, 7.9 and more when off by one device pixel either way.
    QVERIFY(MeanDifference(halved, small) < 5.0);
    // Measured: 5.7; a smooth enlargement of the small picture lies within 3.2 of this.
    QVERIFY(MeanDifference(small.scaled(large.size()), large) > 4.5);
}

// Beside the layout's photograph, the same name with "@2x" is the large picture where it exists
// and decodes; a damaged or missing one leaves the board enlarging its picture, without a box.
void TestSpotHiDpi::LargePictureComesFromTheAt2xFileQuietly_data() {
    QTest::addColumn<QString>("large");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("photograph") << "board.jpg" << QSize(1200, 1106);
    QTest::newRow("truncated") << "truncated.jpg" << QSize(0, 0);
    QTest::newRow("corrupt") << "corrupt-header.jpg" << QSize(0, 0);
    QTest::newRow("none") << QString() << QSize(0, 0);
}

void TestSpotHiDpi::LargePictureComesFromTheAt2xFileQuietly() {
    QFETCH(QString, large);
    QFETCH(QSize, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString photograph = folder.filePath(QStringLiteral("card.jpg"));
    QVERIFY(QFile::copy(QStringLiteral(SETUP_SOURCE_DIR "/resources/board.jpg"), photograph));
    const QString fixtures = QStringLiteral(SETUP_FIXTURES_DIR "/");
    const QString source = large == QLatin1String("board.jpg")
                               ? QStringLiteral(SETUP_SOURCE_DIR "/resources/board@2x.jpg")
                               : fixtures + large;
    if (!large.isEmpty())
        QVERIFY(QFile::copy(source, folder.filePath(QStringLiteral("card@2x.jpg"))));
    TBoardImage board;
    board.setObjectName(QStringLiteral("BoardImage1"));
    TMessageBoxRecorder boxes;
    board.setPicture(photograph);
    QCOMPARE(boxes.Requests().size(), 0);
    QCOMPARE(board.Picture()->Graphic().size(), QSize(600, 553));
    QCOMPARE(board.LargePicture()->Graphic().size(), expected);
    QCOMPARE(board.size(), QSize(600, 553));
}

SETUP_TEST_MAIN(TestSpotHiDpi)
#include "tst_spothidpi.moc"
