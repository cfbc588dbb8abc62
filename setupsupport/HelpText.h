#pragma once

#include "setupsupport_export.h"

#include <QByteArray>
#include <QString>

/// \file
/// The texts of the Help and Technical Support windows, made from the supporter's values.

/// What the Help text says depends on these values of the supporter.
struct THelpTextValues {
    /// The maker's name, in the title.
    QString CompanyName;
    /// The card's name, in the title and in the installed-cards sentence.
    QString CardName;
    /// Whether the card is one of a series: the title then reads "... Series Settings Program".
    bool bSeries = true;
    /// Whether the card has several ports whose options are set alike: a note then says to set
    /// the jumpers of each group.
    bool MultiPort = false;
    /// Whether the File menu lists the installed cards: a sentence then points to that command.
    bool ListsInstalledCards = false;
};

/// The Help window's text as Rich Text Format, in the user's language. The values are escaped, so
/// no value can change the document's structure; plain ASCII values come out unchanged.
SETUPSUPPORT_EXPORT QByteArray HelpRichText(const THelpTextValues& values);

/// A value written as RTF text: backslash and braces become control symbols, every character
/// outside ASCII a Unicode escape with a question mark for readers that do not know it.
SETUPSUPPORT_EXPORT QByteArray RtfEscaped(const QString& value);

/// The caption of the File menu's command that shows the installed cards, in the user's language.
SETUPSUPPORT_EXPORT QString DisplayCardsCaption(const QString& cardName);

/// The Technical Support window's text: two paragraphs separated by an empty line (CR LF line
/// ends).
///
/// \a callHow says when and where to call, as the supporter's `CallHow` property holds it.
SETUPSUPPORT_EXPORT QString TechSupportText(const QString& companyName, const QString& callHow);
