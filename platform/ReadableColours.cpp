#include "ReadableColours.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {
constexpr double ReadableContrast = 4.5;
// Body text's dark grey, the lightest backing that still looks like a backing on a light page.
constexpr int LightestDarkBacking = 64;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

bool Reads(const QColor& text, const QColor& background) {
    return ContrastRatio(text, background) >= ReadableContrast;
}

std::optional<QColor> FirstGreyThatReads(const QColor& text, int from, int to) {
    const int step = from < to ? 1 : -1;
    for (int level = from; level != to + step; level += step) {
        const QColor grey(level, level, level);
        if (Reads(text, grey))
            return grey;
    }
    return std::nullopt;
}
} // namespace

double ContrastRatio(const QColor& one, const QColor& other) {
    const double a = RelativeLuminance(one);
    const double b = RelativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::optional<QColor> ReadableBacking(const QColor& text, const QColor& background) {
    if (Reads(text, background))
        return std::nullopt;
    // A colour lighter than its page reads best on dark, a darker one on light; a colour in the
    // middle may read only on the other.
    const std::optional<QColor> dark = FirstGreyThatReads(text, LightestDarkBacking, 0);
    const std::optional<QColor> light = FirstGreyThatReads(text, 255 - LightestDarkBacking, 255);
    if (RelativeLuminance(text) >= RelativeLuminance(background))
        return dark ? dark : light;
    return light ? light : dark;
}

void BackUnreadableRuns(QTextDocument* document, const QColor& background) {
    struct TBacked {
        int Start;
        int End;
        QColor Backing;
    };
    // Gathered first: a changed format may merge runs under an iterator.
    QList<TBacked> backed;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            const QBrush colour = run.charFormat().foreground();
            if (colour.style() == Qt::NoBrush)
                continue;
            if (const std::optional<QColor> backing = ReadableBacking(colour.color(), background))
                backed.append({run.position(), run.position() + run.length(), *backing});
        }
    }
    for (const TBacked& run : backed) {
        QTextCursor cursor(document);
        cursor.setPosition(run.Start);
        cursor.setPosition(run.End, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setBackground(run.Backing);
        cursor.mergeCharFormat(format);
    }
}
