#pragma once

#include "SetupEnums.h"
#include "setupctrls_export.h"

#include <QColor>
#include <QEvent>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

/// \file
/// The callback types and colour values the setup controls share, with their enumerations
/// (SetupEnums.h).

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

Q_DECLARE_METATYPE(TShiftState)
