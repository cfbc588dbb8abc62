#pragma once

#include "SetupEnums.h"
#include "setupctrls_export.h"

class QWidget;

/// \file
/// Anchors, which keep a control's distances to its parent's edges while the parent changes
/// size, and the one-time fit of a window's client area to its children.

/// Anchors the control within its parent from its present place and the parent's present size.
/// A control anchored to neither side of an axis keeps its centre at the same proportion.
///
/// The distances kept are those of the moment of the call. A control that the program moves,
/// resizes or gives another parent afterwards takes its new place as the rule; a later call
/// replaces the anchors. A control without a parent stays where it is until it gets one.
SETUPCTRLS_EXPORT void SetAnchors(QWidget* control, SetupEnums::TAnchors anchors);
/// The anchors that SetAnchors() last gave \a control; one never anchored keeps its distances to
/// the left and top edges (akLeft | akTop), as any control does.
SETUPCTRLS_EXPORT SetupEnums::TAnchors AnchorsOf(const QWidget* control);

/// One-time fit of a window's client area to its visible children: the children are moved so that
/// their bounding box starts at the origin, and the client area takes the box's size.
SETUPCTRLS_EXPORT void FitClientToChildren(QWidget* client);
