#pragma once

#include "setupctrls_export.h"

#include <QColor>
#include <optional>

class QTextDocument;

// Coloured words must stay readable on the background they are shown on: WCAG's contrast of 4.5:1
// for text. A word whose colour means something (yellow names the yellow rings) keeps its colour
// and gets a dark backing instead of a darker shade.

// WCAG's contrast ratio of two opaque colours, from 1 (equal) to 21 (black on white).
SETUPCTRLS_TESTS_EXPORT double ContrastRatio(const QColor& one, const QColor& other);

// The backing that makes text of `text` readable where it stands on `background`: none when it
// reads there already; else the lightest grey, from the dark grey of body text down to black,
// that reads; for a dark colour on a dark background, the darkest grey up to white that does.
// A colour that reads on neither kind of backing gets the other kind.
SETUPCTRLS_TESTS_EXPORT std::optional<QColor> ReadableBacking(const QColor& text,
                                                              const QColor& background);

// Gives every run of `document` whose colour does not read on `background` its readable backing.
SETUPCTRLS_TESTS_EXPORT void BackUnreadableRuns(QTextDocument* document, const QColor& background);
