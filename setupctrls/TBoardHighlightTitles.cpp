// A spot's title and the option panel it links to.
#include "TBoardHighlight.h"

// Every ampersand goes, a doubled one too: "&Base I/O" gives "Base I/O" and "A && B" keeps just
// its two spaces.
QString TBoardHighlight::StripAmpersands(QString text) {
    text.remove(QLatin1Char('&'));
    return text;
}

namespace {
bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
bool IsIdentStart(QChar c) {
    return IsAsciiLetter(c) || c == QLatin1Char('_');
}
bool IsIdentChar(QChar c) {
    return IsIdentStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}
} // namespace

// Skips ahead to the first ASCII letter or underscore, then keeps only ASCII letters, digits and
// underscores: "1. &Base I/O" gives "BaseIO". A title with no letter or underscore gives an empty
// string.
QString TBoardHighlight::TitleToIdent(QString text) {
    qsizetype start = 0;
    while (start < text.size() && !IsIdentStart(text.at(start)))
        ++start;
    text.remove(0, start);
    QString ident;
    ident.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == 0 || IsIdentChar(text.at(i)))
            ident.append(text.at(i));
    }
    return ident;
}

void TBoardHighlight::SetTitle(const QString& value) {
    if (FTitle == value)
        return;
    FTitle = value;
    // ShowPopup compares this caption with the titles of open windows, so it must stay the text
    // BuildPopup puts on the popup.
    FPopupCaption = StripAmpersands(value);
    FMenuItemName = TitleToIdent(value);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* value) {
    if (FRadioPanel == value)
        return;
    if (!value) {
        FRadioPanel = nullptr;
        return;
    }
    // Members of one group may share a panel; a refusal leaves the earlier link in place.
    for (QWidget* control : SiblingControls()) {
        auto* spot = qobject_cast<TBoardHighlight*>(control);
        // A panel belongs to one group only; at run time a conflicting assignment is refused
        // without a word.
        if (spot && spot != this && spot->FRadioPanel == value && !IsSiblingOf(spot))
            return;
    }
    FRadioPanel = value;
}

// Links without the conflict scan of SetRadioPanel, so the caller answers for the panel belonging
// to one group.
void TBoardHighlight::LinkRadioPanel(TRadioPanel* value) {
    if (FRadioPanel != value)
        FRadioPanel = value;
}
