#pragma once

#include "setupctrls_export.h"

#include <QFlags>
#include <QMetaType>

class QWidget;

namespace SetupEnums {
// Which edges of its parent a control keeps its distance to when the parent changes size.
enum TAnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
} // namespace SetupEnums
Q_DECLARE_OPERATORS_FOR_FLAGS(SetupEnums::TAnchors)
Q_DECLARE_METATYPE(SetupEnums::TAnchors)

// Anchors the control within its parent from its present place and the parent's present size.
// A control anchored to neither side of an axis keeps its centre at the same proportion.
SETUPCTRLS_EXPORT void SetAnchors(QWidget* control, SetupEnums::TAnchors anchors);
SETUPCTRLS_EXPORT SetupEnums::TAnchors AnchorsOf(const QWidget* control);

// One-time fit of a window's client area to its visible children: the children are moved so that
// their bounding box starts at the origin, and the client area takes the box's size.
SETUPCTRLS_EXPORT void FitClientToChildren(QWidget* client);
