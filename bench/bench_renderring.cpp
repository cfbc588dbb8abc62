// How many pixels per second the ring blending gets through, on an image the size of a tall
// spot. Prints figures only.

#include "RenderRing.h"

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace SetupEnums;

namespace {

constexpr int Width = 97;
constexpr int Height = 233;
constexpr int Rounds = 7;
constexpr int IterationsPerRound = 400;

// The best of several rounds, as the machine may be busy with other work during some of them.
qint64 BestRoundNanoseconds(QImage& image, float level, TColor color, bool bright) {
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < IterationsPerRound; ++i)
            RenderRing(image, Width - 1, Height - 1, level, color, bright);
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

} // namespace

int main() {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(qRgb(40, 80, 120));
    THighlightStyle style{};
    HighlightStyleOf(htSettings, &style);

    const struct {
        const char* Name;
        float Level;
        bool Bright;
    } looks[] = {{"idle", style.IdleLevel, false},
                 {"bright", style.BrightLevel, true},
                 {"hot", style.HotLevel, false}};

    for (const auto& look : looks) {
        const qint64 nanoseconds =
            BestRoundNanoseconds(image, look.Level, style.Color, look.Bright);
        const double pixels = double(Width) * Height * IterationsPerRound;
        std::printf("RenderRing %d x %d, %-6s: %.0f pixels/s (%.1f us per image)\n", Width, Height,
                    look.Name, pixels / (nanoseconds / 1e9),
                    nanoseconds / 1e3 / IterationsPerRound);
    }
    return 0;
}
