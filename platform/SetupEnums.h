#pragma once

#include "setupctrls_export.h"

#include <QEvent>
#include <QFlags>
#include <QObject>

#include <cstdint>

/// \file
/// The setup controls' enumerations and constants.

/// The setup controls' enumerations and constants, in a namespace of their own so that their
/// values are known to the meta-object system (a form designer then offers them by name) and stay
/// out of a template's global namespace.
namespace SetupEnums {
Q_NAMESPACE_EXPORT(SETUPCTRLS_EXPORT)

/// Kind of a highlight spot: chooses its ring colour and levels, its menu and its popup's Tag.
enum THighlightType : std::uint8_t {
    htOptions = 0,    ///< Plain information: a blue ring, listed under "&Options".
    htSettings = 1,   ///< Jumpers to set: a yellow ring, listed under "&Settings".
    htCalibration = 2 ///< Needs the installed card: a red ring, listed under "&Calibration".
};
Q_ENUM_NS(THighlightType)

/// The side to which the top edge of a jumper's upright drawing is turned.
enum TOrientationType : std::uint8_t {
    otUp = 0,   ///< Upright, as drawn.
    otDown = 1, ///< Turned upside down.
    otLeft = 2, ///< Turned to the left: lying.
    otRight = 3 ///< Turned to the right: lying.
};
Q_ENUM_NS(TOrientationType)

/// Whether a control draws a frame around itself.
enum TBorderStyle : std::uint8_t {
    bsNone = 0,  ///< No frame.
    bsSingle = 1 ///< A one-pixel frame.
};
Q_ENUM_NS(TBorderStyle)

/// Which edges of its parent a control keeps its distance to when the parent changes size.
enum TAnchorKind {
    akLeft = 0x1,  ///< The left edge.
    akTop = 0x2,   ///< The top edge.
    akRight = 0x4, ///< The right edge.
    akBottom = 0x8 ///< The bottom edge.
};
/// A combination of TAnchorKind edges; empty anchors keep the control's centre in proportion on
/// both axes. A form designer edits it as a set of the four edges.
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

/// The message the Help window's Start button delivers, synchronously, to the board picture: the
/// board then opens its First spot's popup, pinned.
inline const QEvent::Type UM_STARTTOUR = static_cast<QEvent::Type>(QEvent::User + 0x04A2);

/// The `wParam` of TBoardHighlight::CMMouseEnter() and CMMouseLeave() from the platform.
inline constexpr int WParamFromPlatform = 0;
/// The `wParam` of the same notifications forwarded within a spot group, never forwarded again.
inline constexpr int WParamForwarded = 1;
} // namespace SetupEnums

Q_DECLARE_OPERATORS_FOR_FLAGS(SetupEnums::TAnchors)
