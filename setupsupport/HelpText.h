#pragma once

#include "setupsupport_export.h"

#include <QByteArray>
#include <QString>

// What the Help text says depends on these values of the supporter.
struct THelpTextValues {
    QString CompanyName;
    QString CardName;
    bool bSeries = true;
    bool MultiPort = false;
    bool ListsInstalledCards = false;
};

// The Help window's text as Rich Text Format, in the user's language. The values are escaped, so no
// value can change the document's structure; plain ASCII values come out unchanged.
SETUPSUPPORT_EXPORT QByteArray HelpRichText(const THelpTextValues& values);

// A value written as RTF text: backslash and braces become control symbols, every character
// outside ASCII a Unicode escape with a question mark for readers that do not know it.
SETUPSUPPORT_EXPORT QByteArray RtfEscaped(const QString& value);

// The caption of the File menu's command that shows the installed cards, in the user's language.
SETUPSUPPORT_EXPORT QString DisplayCardsCaption(const QString& cardName);

// The Technical Support window's text: two paragraphs separated by an empty line (CR LF line ends).
SETUPSUPPORT_EXPORT QString TechSupportText(const QString& companyName, const QString& callHow);
