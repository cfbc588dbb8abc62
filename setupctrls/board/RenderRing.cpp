#include "RenderRing.h"

#include <QImage>

#include <cmath>
#include <cstdint>
#include <iterator>

using namespace SetupEnums;

namespace {

const THighlightStyle HighlightStyles[] = {
    /* htOptions     */ {0x00FF0000, 0.25f, 1.0f, 0.5f},
    /* htSettings    */ {0x0000FFFF, 0.5f, 1.0f, 0.75f},
    /* htCalibration */ {0x000000FF, 0.5f, 1.0f, 0.75f},
};

// The rim of a ring starts at normalised radius 0.77 (0.77 squared).
constexpr double RimStartSquared = 0.5929;
constexpr float InnerTint = 0.16f;

// Byte offsets of the channels in a pixel of a Format_RGB32 row on a little-endian host.
constexpr int BlueByte = 0;
constexpr int GreenByte = 1;
constexpr int RedByte = 2;
constexpr int FourthByte = 3;

// The weight is summed in double so that a half lands on .5 exactly and goes to the even side.
std::uint8_t Blend(std::uint8_t pixel, int colour, float l, float m) {
    const double sum = static_cast<double>(pixel) * m + static_cast<double>(colour) * l;
    return static_cast<std::uint8_t>(std::lrint(sum));
}

} // namespace

bool HighlightStyleOf(THighlightType type, THighlightStyle* style) {
    const auto index = static_cast<unsigned>(type);
    if (index >= std::size(HighlightStyles))
        return false;
    *style = HighlightStyles[index];
    return true;
}

void RenderRing(QImage& image, int W, int H, float level, TColor color, bool bright) {
    // An image less than 2 pixels wide or high has no ellipse to speak of (the scale 2 / W would
    // divide by zero), so it keeps its pixels. Sizes beyond the image or pixels that are not
    // 32 bits would walk outside the rows, so they are refused the same way.
    if (W < 1 || H < 1 || W >= image.width() || H >= image.height() || image.depth() != 32)
        return;

    const int red = static_cast<int>(color & 0xFF);
    const int green = static_cast<int>((color >> 8) & 0xFF);
    const int blue = static_cast<int>((color >> 16) & 0xFF);

    const float sx = 2.0f / static_cast<float>(W);
    const float sy = 2.0f / static_cast<float>(H);

    for (int y = 0; y <= H; ++y) {
        std::uint8_t* pixel = image.scanLine(y);
        const float v = static_cast<float>(y) * sy - 1.0f;
        for (int x = 0; x <= W; ++x, pixel += 4) {
            const float u = static_cast<float>(x) * sx - 1.0f;
            const float d = u * u + v * v;
            if (d >= 1.0f)
                continue;
            float h = InnerTint;
            if (d >= RimStartSquared) {
                const float radius = std::sqrt(d);
                h = 1.0f - 8.0f * std::fabs(radius - 0.875f);
                if (bright) {
                    h = 2.0f * h;
                    if (h > 1.0f) {
                        pixel[BlueByte] = 255;
                        pixel[GreenByte] = 255;
                        pixel[RedByte] = 255;
                        pixel[FourthByte] = 0;
                        h = 2.0f - h;
                    }
                }
            }
            const float l = h * level;
            const float m = 1.0f - l;
            pixel[BlueByte] = Blend(pixel[BlueByte], blue, l, m);
            pixel[GreenByte] = Blend(pixel[GreenByte], green, l, m);
            pixel[RedByte] = Blend(pixel[RedByte], red, l, m);
        }
    }
}
