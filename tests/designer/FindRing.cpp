// Finds on a screenshot the card photograph around one spot, with the spot's idle ring blended in
// exactly as the program blends it. Prints where it lies; fails unless the blended piece is found
// exactly once and the same piece without the ring nowhere.
// Usage: FindRing PHOTOGRAPH.jpg SCREENSHOT.png X Y WIDTH HEIGHT HIGHLIGHTTYPE
#include "RenderRing.h"
#include "TBoardHighlight.h"
#include "TPicture.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include <cstdio>

using namespace SetupEnums;

namespace {
// Photograph shown around the spot, so that the ring is found at its place on the card.
constexpr int Margin = 24;

QList<QPoint> FindExactly(const QImage& screen, const QImage& piece) {
    QList<QPoint> found;
    const int w = piece.width();
    const int h = piece.height();
    for (int y = 0; y + h <= screen.height(); ++y) {
        for (int x = 0; x + w <= screen.width(); ++x) {
            bool same = true;
            for (int row = 0; row < h && same; ++row) {
                const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y + row)) + x;
                const auto* b = reinterpret_cast<const QRgb*>(piece.constScanLine(row));
                for (int col = 0; col < w; ++col) {
                    if ((a[col] & 0xFFFFFF) != (b[col] & 0xFFFFFF)) {
                        same = false;
                        break;
                    }
                }
            }
            if (same)
                found.append(QPoint(x, y));
        }
    }
    return found;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 8) {
        std::fprintf(stderr, "usage: FindRing PHOTOGRAPH SCREENSHOT X Y WIDTH HEIGHT TYPE\n");
        return 2;
    }
    QFile jpeg(QString::fromLocal8Bit(argv[1]));
    if (!jpeg.open(QIODevice::ReadOnly))
        return 2;
    TPicture picture;
    picture.LoadFromJpeg(jpeg.readAll());
    const QImage photograph = picture.Graphic().convertToFormat(QImage::Format_RGB32);
    const QImage screen =
        QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    const QRect spot(atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    TBoardHighlight kind;
    kind.setHighlightType(static_cast<THighlightType>(atoi(argv[7])));

    const QRect around = spot.adjusted(-Margin, -Margin, Margin, Margin) & photograph.rect();
    const QImage plain = photograph.copy(around);
    QImage ring = photograph.copy(spot);
    RenderRing(ring, ring.width() - 1, ring.height() - 1, kind.IdleLevel(), kind.Color(), false);
    QImage blended = plain;
    const QPoint offset = spot.topLeft() - around.topLeft();
    for (int y = 0; y < ring.height(); ++y)
        for (int x = 0; x < ring.width(); ++x)
            blended.setPixel(offset.x() + x, offset.y() + y, ring.pixel(x, y));

    const QList<QPoint> rings = FindExactly(screen, blended);
    const QList<QPoint> plains = FindExactly(screen, plain);
    for (const QPoint& at : rings)
        std::printf("ring %d %d\n", at.x() + spot.x() - around.x(), at.y() + spot.y() - around.y());
    for (const QPoint& at : plains)
        std::printf("photograph without ring %d %d\n", at.x(), at.y());
    return rings.size() == 1 && plains.isEmpty() ? 0 : 1;
}
