#pragma once

#include "setupctrls_export.h"

#include <QColor>
#include <QEvent>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

// The enumerations and constants live in a namespace of their own, so that a template's own names
// never meet them, and so that the enumerations' values are known to the meta-object system: a form
// designer then offers them by name (a layout stores SetupEnums::htSettings).
namespace SetupEnums {
Q_NAMESPACE_EXPORT(SETUPCTRLS_EXPORT)

// Kind of a highlight spot: chooses its ring colour and levels, its menu and its popup's Tag.
enum THighlightType : std::uint8_t { htOptions = 0, htSettings = 1, htCalibration = 2 };
Q_ENUM_NS(THighlightType)

// The side to which the top edge of a jumper's upright drawing is turned.
enum TOrientationType : std::uint8_t { otUp = 0, otDown = 1, otLeft = 2, otRight = 3 };
Q_ENUM_NS(TOrientationType)

enum TBorderStyle : std::uint8_t { bsNone = 0, bsSingle = 1 };
Q_ENUM_NS(TBorderStyle)
} // namespace SetupEnums

// Events are plain callables; one counts as assigned when it is not empty. The sender comes first.
using TNotifyEvent = std::function<void(QObject* sender)>;
using TRadioPanelChangeEvent = std::function<void(QObject* sender)>;
using TPCIEvent = std::function<QString(QObject* sender, std::int32_t cardIndex)>;
using TCalibEvent = std::function<QString(QObject* sender, std::uint8_t channel, bool& itsAllBad)>;
// The keys and the mouse buttons held down while the mouse acts.
struct TShiftState {
    Qt::KeyboardModifiers Keys;
    Qt::MouseButtons Buttons;
};
// A button pressed or released, and the pointer moving, at X, Y in the control's coordinates.
using TMouseEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(QObject* sender, TShiftState shift, int x, int y)>;

// A 32-bit colour $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

inline QColor ColorOf(TColor value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

inline TColor TColorOf(const QColor& value) {
    return static_cast<TColor>(value.red()) | (static_cast<TColor>(value.green()) << 8) |
           (static_cast<TColor>(value.blue()) << 16);
}

namespace SetupEnums {
// The message the Help window's Start button delivers, synchronously, to the board picture.
inline const QEvent::Type UM_STARTTOUR = static_cast<QEvent::Type>(QEvent::User + 0x04A2);

// WParam of the mouse notifications: 0 from the platform, 1 when forwarded within a spot group.
inline constexpr int WParamFromPlatform = 0;
inline constexpr int WParamForwarded = 1;
} // namespace SetupEnums
