#include "BoardFixture.h"
#include "RenderRing.h"
#include "TestMain.h"

#include <QCursor>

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
};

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

SETUP_TEST_MAIN(TestSpotHiDpi)
#include "tst_spothidpi.moc"
