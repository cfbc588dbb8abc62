#pragma once

#include "setupctrls_export.h"

#include "SetupTypes.h"

class QImage;

/// \file
/// The glowing rings that the spots draw over the board's photograph.

/// The ring colour of one kind of spot and the blend level of each of its three ring images.
struct THighlightStyle {
    /// The ring's colour.
    TColor Color;
    /// The blend level of the ring a spot wears at rest.
    float IdleLevel;
    /// The blend level of the bright ring, with its white core, which a spot wears while its
    /// popup is open and the pointer is over it.
    float BrightLevel;
    /// The blend level of the ring a spot wears while either its popup is open or the pointer
    /// is over it.
    float HotLevel;
};

/// Fills *style for a known kind of spot; a value outside the enumeration leaves it untouched and
/// gives false.
SETUPCTRLS_EXPORT bool HighlightStyleOf(SetupEnums::THighlightType type, THighlightStyle* style);

/// Blends an elliptical glowing ring, inscribed in the image, into a 32-bit image in place.
/// W and H are the image's width and height minus 1. With bright, the ring's core turns white.
///
/// \a level (0 to 1) is how strongly the ring's colour covers the pixels under it. The result is
/// the same to the byte on every machine. An image that is not 32 bits deep, or a W or H below 1
/// or not less than the image's width or height, is left as it is.
SETUPCTRLS_EXPORT void RenderRing(QImage& image, int W, int H, float level, TColor color,
                                  bool bright);
