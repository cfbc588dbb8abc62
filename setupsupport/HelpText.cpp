#include "HelpText.h"

namespace {
const char* const CrLf = "\r\n";
}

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

QByteArray HelpRichText(const THelpTextValues& values) {
    const QByteArray card = RtfEscaped(values.CardName);
    QByteArray title = RtfEscaped(values.CompanyName) + ' ' + card;
    if (values.bSeries)
        title += " Series";

    QByteArray rtf;
    rtf +=
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
        "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
        "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0";
    rtf += CrLf;
    rtf += "{\\b ";
    rtf += title;
    rtf += " Settings Program}\\par\\par\\fs24";
    rtf += CrLf;
    rtf += "This program will help you configure the option jumpers and settings associated with "
           "this product. You should have the product in-hand when first using this "
           "program.\\par\\par";
    rtf += CrLf;
    rtf += "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
           "switches.\\par\\par";
    rtf += CrLf;
    rtf += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on "
           "standard and optional features of the product family.\\par\\par";
    rtf += CrLf;
    rtf +=
        "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require "
        "actually controlling the hardware device. Run this settings program again once the "
        "card is installed. ";
    rtf += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, "
           "then perform the {\\cf3 calibration circles}.\\par\\par";
    rtf += CrLf;
    rtf +=
        "Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
        "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its "
        "popup remain on-screen. ";
    rtf += "You can have all or as many of these popups onscreen at the same time as you "
           "desire.\\par\\par";
    rtf += CrLf;
    if (values.MultiPort) {
        rtf += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
               "configuration options for each port are handled identically; ";
        rtf += "this program only shows the setup once, but you need to perform this setup for "
               "each group of options on your device.\\par\\par";
        rtf += CrLf;
    }
    if (values.ListsInstalledCards) {
        rtf += "To see a list of " + card + " cards installed, click \"Display " + card +
               " Cards Installed\" under the File menu.\\par\\par";
        rtf += CrLf;
    }
    rtf += "}";
    return rtf;
}

QString TechSupportText(const QString& companyName, const QString& callHow) {
    return QStringLiteral("There are several ways to get technical support. First and fastest is "
                          "to skim the relevant sections of the manual. However, some questions "
                          "require personal assistance, and ") +
           companyName + QStringLiteral(" stands ready to provide that help. You can call us ") +
           callHow + QStringLiteral(" for any of your product questions.") +
           QString::fromLatin1(CrLf) + QString::fromLatin1(CrLf) +
           QStringLiteral("In order to provide the best and fastest support possible, we ask that "
                          "you be at your computer when you call, and have the ") +
           companyName + QStringLiteral(" product manual and Software Master CD at hand.");
}
