#include "HelpText.h"

#include <QCoreApplication>
#include <QList>

namespace {
const char* const CrLf = "\r\n";

// The context the Help and Technical Support texts are translated in.
class HelpText {
    Q_DECLARE_TR_FUNCTIONS(HelpText)
};

// A translated text as RTF: escaped as a value is, except that an em dash becomes the control
// word that names it, as the text has always been written.
QByteArray RtfText(const QString& text) {
    QByteArray result;
    qsizetype start = 0;
    for (qsizetype dash = text.indexOf(QChar(0x2014)); dash >= 0;
         dash = text.indexOf(QChar(0x2014), start)) {
        result += RtfEscaped(text.mid(start, dash - start)) + "\\emdash ";
        start = dash + 1;
    }
    return result + RtfEscaped(text.mid(start));
}

// Puts the pieces, RTF already, in place of %1, %2, ... of an RTF text, all in one pass: what a
// piece holds is never taken for a place of another, so no value can move a sentence around.
QByteArray Filled(const QByteArray& rtf, const QList<QByteArray>& pieces) {
    QByteArray result;
    result.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf.at(i) == '%' && i + 1 < rtf.size() && rtf.at(i + 1) >= '1' &&
            rtf.at(i + 1) <= '9' && rtf.at(i + 1) - '1' < pieces.size()) {
            result += pieces.at(rtf.at(i + 1) - '1');
            ++i;
        } else {
            result += rtf.at(i);
        }
    }
    return result;
}

QByteArray Paragraph(const QString& text, const QList<QByteArray>& pieces = {}) {
    return Filled(RtfText(text), pieces) + "\\par\\par" + CrLf;
}

// A few words in a group of their own, which sets their colour, size or weight.
QByteArray Group(const char* controls, const QString& words) {
    return QByteArray("{") + controls + ' ' + RtfText(words) + '}';
}
} // namespace

QByteArray RtfEscaped(const QString& value) {
    QByteArray result;
    result.reserve(value.size());
    for (const QChar ch : value) {
        const char16_t code = ch.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            result.append('\\').append(static_cast<char>(code));
        } else if (code < 0x80) {
            result.append(static_cast<char>(code));
        } else {
            // \u takes a signed 16-bit number; surrogate pairs stay two escapes, as writers do.
            result.append("\\u").append(QByteArray::number(static_cast<qint16>(code))).append('?');
        }
    }
    return result;
}

QString DisplayCardsCaption(const QString& cardName) {
    //: The File menu's command that shows the installed-cards window; %1 is the card's name.
    return HelpText::tr("Display %1 Cards Installed").arg(cardName);
}

QByteArray HelpRichText(const THelpTextValues& values) {
    const QByteArray company = RtfEscaped(values.CompanyName);
    const QByteArray card = RtfEscaped(values.CardName);
    QString title;
    if (values.bSeries)
        //: The Help text's title; %1 is the maker's name, %2 the card's.
        title = HelpText::tr("%1 %2 Series Settings Program");
    else
        //: The Help text's title; %1 is the maker's name, %2 the card's.
        title = HelpText::tr("%1 %2 Settings Program");

    QByteArray rtf;
    rtf +=
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
        "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
        "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0";
    rtf += CrLf;
    rtf += "{\\b " + Filled(RtfText(title), {company, card}) + "}\\par\\par\\fs24" + CrLf;
    rtf += Paragraph(HelpText::tr("This program will help you configure the option jumpers and "
                                  "settings associated with this product. You should have the "
                                  "product in-hand when first using this program."));
    //: %1 is "Yellow circles", in yellow.
    rtf += Paragraph(HelpText::tr("%1 provide information on configuring jumpers and switches."),
                     {Group("\\cf1\\fs24\\b", HelpText::tr("Yellow circles"))});
    //: %1 is "Blue circles", in blue.
    rtf += Paragraph(HelpText::tr("%1 are informational only. They provide information on "
                                  "standard and optional features of the product family."),
                     {Group("\\cf2\\fs24\\b", HelpText::tr("Blue circles"))});
    //: %1 is "Red circles", %2 "setup circles" in yellow, %3 "calibration circles" in red.
    rtf += Paragraph(HelpText::tr("%1 handle calibration and types of configuration that require "
                                  "actually controlling the hardware device. Run this settings "
                                  "program again once the card is installed. Repeat the %2 "
                                  "(using the same settings) to configure this program, then "
                                  "perform the %3."),
                     {Group("\\cf3\\fs24\\b", HelpText::tr("Red circles")),
                      //: The yellow circles, named in a sentence.
                      Group("\\cf1", HelpText::tr("setup circles")),
                      //: The red circles, named in a sentence.
                      Group("\\cf3", HelpText::tr("calibration circles"))});
    //: %1 is "setup" in yellow, %2 "features" in blue, %3 "calibration" in red.
    rtf +=
        Paragraph(HelpText::tr("Mouse over the highlight circles to see configuration or "
                               "information popups for %1, %2, and %3. Click a highlight "
                               "circle to make its popup remain on-screen. You can have all "
                               "or as many of these popups onscreen at the same time as you "
                               "desire."),
                  {Group("\\cf1", HelpText::tr("setup")), Group("\\cf2", HelpText::tr("features")),
                   Group("\\cf3", HelpText::tr("calibration"))});
    if (values.MultiPort) {
        //: %1 is "Note:", large and bold.
        rtf += Paragraph(HelpText::tr("%1 Make sure to set the jumpers for each option group "
                                      "— the configuration options for each port are "
                                      "handled identically; this program only shows the setup "
                                      "once, but you need to perform this setup for each group "
                                      "of options on your device."),
                         {Group("\\fs32\\b", HelpText::tr("Note:"))});
    }
    if (values.ListsInstalledCards) {
        //: %1 is the card's name, %2 the File menu's command "Display %1 Cards Installed".
        rtf += Paragraph(HelpText::tr("To see a list of %1 cards installed, click \"%2\" under "
                                      "the File menu."),
                         {card, RtfEscaped(DisplayCardsCaption(values.CardName))});
    }
    rtf += "}";
    return rtf;
}

QString TechSupportText(const QString& companyName, const QString& callHow) {
    const QString crLf = QString::fromLatin1(CrLf);
    //: %1 is the maker's name; %2 says when and where to call (support hours and number).
    return HelpText::tr("There are several ways to get technical support. First and fastest is "
                        "to skim the relevant sections of the manual. However, some questions "
                        "require personal assistance, and %1 stands ready to provide that help. "
                        "You can call us %2 for any of your product questions.")
               .arg(companyName, callHow) +
           crLf + crLf +
           //: %1 is the maker's name.
           HelpText::tr("In order to provide the best and fastest support possible, we ask that "
                        "you be at your computer when you call, and have the %1 product manual "
                        "and Software Master CD at hand.")
               .arg(companyName);
}
