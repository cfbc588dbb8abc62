#pragma once

#include "setupctrls_export.h"

#include <QColor>
#include <QEvent>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

/// \file
/// The enumerations, callback types and colour values the setup controls share.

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
} // namespace SetupEnums

/// A callback that hands data back to the supporter: one installed card's one-line description
/// (`cardIndex` from 0). Notifications are signals; only callbacks with a result stay callables,
/// and one counts as set when it is not empty.
using TPCIEvent = std::function<QString(QObject* sender, std::int32_t cardIndex)>;
/// A callback that returns one channel's calibration text; it clears `itsAllBad` for a good
/// reading and otherwise leaves it alone.
using TCalibEvent = std::function<QString(QObject* sender, std::uint8_t channel, bool& itsAllBad)>;
/// The keys and the mouse buttons held down while the mouse acts, as the mouse signals of
/// TBoardHighlight and TTwoJumper carry them.
struct TShiftState {
    /// The keyboard modifiers held.
    Qt::KeyboardModifiers Keys;
    /// The mouse buttons held.
    Qt::MouseButtons Buttons;
};

/// A 32-bit colour $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

/// The colour of a TColor value.
inline QColor ColorOf(TColor value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

/// The TColor value of a colour.
inline TColor TColorOf(const QColor& value) {
    return static_cast<TColor>(value.red()) | (static_cast<TColor>(value.green()) << 8) |
           (static_cast<TColor>(value.blue()) << 16);
}

namespace SetupEnums {
/// The message the Help window's Start button delivers, synchronously, to the board picture: the
/// board then opens its First spot's popup, pinned.
inline const QEvent::Type UM_STARTTOUR = static_cast<QEvent::Type>(QEvent::User + 0x04A2);

/// The `wParam` of TBoardHighlight::CMMouseEnter() and CMMouseLeave() from the platform.
inline constexpr int WParamFromPlatform = 0;
/// The `wParam` of the same notifications forwarded within a spot group, never forwarded again.
inline constexpr int WParamForwarded = 1;
} // namespace SetupEnums

Q_DECLARE_METATYPE(TShiftState)
