#pragma once

#include "setupctrls_export.h"

class QWidget;

// A layout names fonts that may be missing here; fontconfig then substitutes one that can be
// wider. A label or check box whose caption would be clipped grows toward the side its text is
// not aligned to, so the aligned edge stays where it was laid out.
SETUPCTRLS_TESTS_EXPORT void KeepCaptionUnclipped(QWidget* control);

// The same for every label and check box inside parent. Done again only when a caption's text,
// font or width has changed since.
SETUPCTRLS_TESTS_EXPORT void KeepCaptionsUnclipped(QWidget* parent);
