#pragma once

#include "setupctrls_export.h"

#include "SetupTypes.h"

class QImage;

// The ring colour of one kind of spot and the blend level of each of its three ring images.
struct THighlightStyle {
    TColor Color;
    float IdleLevel;
    float BrightLevel;
    float HotLevel;
};

// Fills *style for a known kind of spot; a value outside the enumeration leaves it untouched and
// gives false.
SETUPCTRLS_EXPORT bool HighlightStyleOf(SetupEnums::THighlightType type, THighlightStyle* style);

// Blends an elliptical glowing ring, inscribed in the image, into a 32-bit image in place.
// W and H are the image's width and height minus 1. With bright, the ring's core turns white.
SETUPCTRLS_EXPORT void RenderRing(QImage& image, int W, int H, float level, TColor color,
                                  bool bright);
