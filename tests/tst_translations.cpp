// The texts in the user's language. Where no translation is wanted (the C locale the tests run
// in, English) nothing is installed and every text stays as written. In German every window,
// menu and message of the program and of the setup controls is German, Qt's own texts too; the
// card's silk-screen stays as printed, component names stay as they are, and no German caption
// is cut off.
#include "BoardFixture.h"
#include "HelpText.h"
#include "SetupCtrls.h"
#include "THelpForm.h"
#include "TPCIForm.h"
#include "TRtfReader.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "template.h"

#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace SetupEnums;

namespace {
const QLocale German(QLocale::German, QLocale::Germany);

// The accelerator keys of the items: the character after each single "&" ("&&" is an ampersand).
QStringList Accelerators(const QList<QAction*>& actions) {
    QStringList keys;
    for (const QAction* action : actions) {
        const QString text = action->text();
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('&'))
                continue;
            if (text.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            keys.append(text.at(i + 1).toLower());
            break;
        }
    }
    return keys;
}

// No two items of the bar, nor of any of its menus, answer to the same key.
void VerifyAcceleratorsUnique(const QMenuBar* bar) {
    QList<QList<QAction*>> menus{bar->actions()};
    for (const QAction* action : bar->actions())
        if (action->menu())
            menus.append(action->menu()->actions());
    for (const QList<QAction*>& items : menus) {
        const QStringList keys = Accelerators(items);
        const QSet<QString> distinct(keys.begin(), keys.end());
        QVERIFY2(distinct.size() == keys.size(),
                 qPrintable(Captions(items).join(QLatin1String(", "))));
    }
}

// A button's caption, without its accelerator mark, fits between the button's edges.
bool CaptionFits(const QPushButton* button) {
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    const int frame = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return button->fontMetrics().horizontalAdvance(text) + frame <= button->width();
}

QString Describe(const QPushButton* button) {
    return button->objectName() + QStringLiteral(" \"") + button->text() +
           QStringLiteral("\" in ") + QString::number(button->width());
}

// The template's main window on screen, with its spots set up and its supporter's windows built.
struct TShownMainForm {
    TShownMainForm() {
        TApplication::Instance()->setOnIdle(nullptr);
        TApplication::Instance()->setMainForm(&Form);
        Form.show();
        if (!QTest::qWaitForWindowExposed(&Form))
            qFatal("the main window was not shown");
        Form.repaint();
        Form.SetSup->BuildWindows();
    }
    ~TShownMainForm() {
        TApplication::Instance()->setOnIdle(nullptr);
        TApplication::Instance()->setMainForm(nullptr);
    }
    TMainForm Form;
};
} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // The locales the tests and an English desktop run in find nothing to install, whatever
    // catalogues there are: the texts are written in English.
    void nothingInstalledForEnglish_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("system of the tests") << QLocale::system();
        QTest::newRow("English (United States)")
            << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("English (United Kingdom)")
            << QLocale(QLocale::English, QLocale::UnitedKingdom);
    }
    void nothingInstalledForEnglish() {
        QFETCH(QLocale, locale);
        const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        QVERIFY(
            !TApplication::InstallTranslation(QStringLiteral("qtbase"), qtTranslations, locale));
        for (const char* catalogue : {"setupctrls", "setupsupport", "tk4108-settings"})
            QVERIFY(!TApplication::InstallTranslation(QString::fromLatin1(catalogue),
                                                      QStringLiteral(":/i18n"), locale));
    }

    void englishAsWritten() {
        TShownMainForm shown;
        TMainForm& form = shown.Form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Setup"));
        QCOMPARE(Captions(form.MainMenu1->actions()),
                 (QStringList{"&File", "&Settings", "&Options", "&Help"}));
        VerifyAcceleratorsUnique(form.MainMenu1);
        QCOMPARE(form.SetSup->HelpForm()->windowTitle(),
                 QStringLiteral("Instructions for Settings utility"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    // Each catalogue has its German translation where the program looks for it: the setup
    // controls' inside their libraries, the card's inside the program, Qt's in Qt's folder.
    void germanCataloguesInstalled() {
        QVERIFY2(TApplication::InstallTranslation(
                     QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                     German),
                 "Qt's German translations (Debian package qt6-translations-l10n) are missing");
        QVERIFY(TApplication::InstallTranslation(QStringLiteral("setupctrls"),
                                                 QStringLiteral(":/i18n"), German));
        QVERIFY(TApplication::InstallTranslation(QStringLiteral("setupsupport"),
                                                 QStringLiteral(":/i18n"), German));
        QVERIFY(TApplication::InstallTranslation(QStringLiteral("tk4108-settings"),
                                                 QStringLiteral(":/i18n"), German));
        // No catalogue of that name, no translation: the texts stay as written.
        QVERIFY(!TApplication::InstallTranslation(QStringLiteral("othercard"),
                                                  QStringLiteral(":/i18n"), German));
    }

    // From here on everything is in German.

    void mainWindowInGerman() {
        TShownMainForm shown;
        TMainForm& form = shown.Form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Einrichtung"));
        QCOMPARE(Captions(form.MainMenu1->actions()),
                 (QStringList{"&Datei", "&Einstellungen", "&Optionen", "&Hilfe"}));
        QCOMPARE(Captions(form.File1->actions()), QStringList{"&Beenden"});
        QCOMPARE(Captions(form.Help1->actions()),
                 (QStringList{"So &bedienen Sie das Programm", "&Technischer Support"}));
        QMenu* settings = TopMenu(form.MainMenu1, QStringLiteral("&Einstellungen"));
        QVERIFY(settings);
        QCOMPARE(Captions(settings->actions()), QStringList{"Manuelle &Filterauswahl"});
        VerifyAcceleratorsUnique(form.MainMenu1);
        // Component names do not change with the language of the captions.
        QCOMPARE(settings->objectName(), QStringLiteral("Settings1"));
        QCOMPARE(TopMenu(form.MainMenu1, QStringLiteral("&Optionen"))->objectName(),
                 QStringLiteral("Options1"));
        QCOMPARE(form.File1->objectName(), QStringLiteral("File1"));

        QCOMPARE(form.FilterPanel->Lines(),
                 (QStringList{"Wählen Sie die manuellen Filter, die Sie aktivieren möchten, und "
                              "stecken Sie dann die Jumper der Karte entsprechend.",
                              "",
                              "Für Wechselspannungseingänge (AC) müssen Filter gewählt werden. "
                              "Auch bei langsamen Gleichspannungseingängen (DC) in einer "
                              "störungsreichen Umgebung sind sie nützlich.",
                              "",
                              "Bei gesetzten Filtern werden Eingangssignale über 200 Hz "
                              "unterdrückt."}));
        QCOMPARE(form.RadioPanel1->Lines(),
                 QStringList{"Diese Karte hat einen 40-poligen D-Sub-Steckverbinder."});
        // The card's silk-screen reads as printed, in every language.
        QCOMPARE(form.Label6->text(), QStringLiteral("FLT0"));
        QCOMPARE(form.Label7->text(), QStringLiteral("FLT7"));
        QCOMPARE(form.jumper3->accessibleName(), QStringLiteral("Jumper FLT3"));
        QCOMPARE(form.FilterCheck3->text(), QStringLiteral("Filter 4"));
        for (QWidget* control : form.FilterPanel->findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control))
                QVERIFY2(control->width() >= control->sizeHint().width(),
                         qPrintable(control->objectName()));
        }
    }

    void popupInGerman() {
        TShownMainForm shown;
        TMainForm& form = shown.Form;
        QMenu* settings = TopMenu(form.MainMenu1, QStringLiteral("&Einstellungen"));
        QVERIFY(settings);
        settings->actions().first()->trigger();
        TPopupForm* popup = form.FilterHighlight->Popup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->windowTitle(), QStringLiteral("Manuelle Filterauswahl"));
        QVERIFY(settings->actions().first()->isChecked());
        QCOMPARE(popup->PreviousButton()->text(), QStringLiteral("Zurück"));
        QCOMPARE(popup->NextButton()->text(), QStringLiteral("Weiter"));
        QCOMPARE(popup->DoneButton()->text(), QStringLiteral("Fertig"));
        for (const QPushButton* button :
             {popup->PreviousButton(), popup->NextButton(), popup->DoneButton()})
            QVERIFY2(CaptionFits(button), qPrintable(Describe(button)));
        QVERIFY(popup->Memo()->toPlainText().startsWith(QStringLiteral("Wählen Sie")));
        // Next finds the spot's item in the German menu: with one item it closes the popup and
        // opens it again, pinned.
        popup->NextButton()->click();
        QVERIFY(popup->isVisible());
        QVERIFY(settings->actions().first()->isChecked());
        popup->DoneButton()->click();
        QVERIFY(!popup->isVisible());
        QVERIFY(!settings->actions().first()->isChecked());
    }

    void supporterWindowsInGerman() {
        TShownMainForm shown;
        TMainForm& form = shown.Form;
        auto* header = form.findChild<QLabel*>(QStringLiteral("HeaderLabel"));
        QVERIFY(header);
        QCOMPARE(header->text(), QStringLiteral("Einstellprogramm für die Serie TK-4108"));

        THelpForm* help = form.SetSup->HelpForm();
        QCOMPARE(help->windowTitle(), QStringLiteral("Anleitung zum Einstellprogramm"));
        QCOMPARE(help->HelpLabel()->text(), QStringLiteral("So bedienen Sie das Programm"));
        QVERIFY2(help->HelpLabel()->sizeHint().width() <= help->HelpLabel()->width(),
                 qPrintable(QString::number(help->HelpLabel()->sizeHint().width())));
        QCOMPARE(help->HelpRich()->accessibleName(),
                 QStringLiteral("So bedienen Sie das Programm"));
        QCOMPARE(help->StartButton()->text(), QStringLiteral("Start"));
        const QTextDocument* document = help->HelpRich()->document();
        QCOMPARE(document->firstBlock().text(),
                 QStringLiteral("Einstellprogramm für die Serie NORVALE TK-4108"));
        QVERIFY(document->toPlainText().contains(
            QStringLiteral("Gelbe Kreise informieren über das Einstellen von Jumpern")));

        TTechForm* tech = form.SetSup->TechForm();
        QCOMPARE(tech->windowTitle(), QStringLiteral("Technischer Support"));
        QCOMPARE(tech->CloseButton()->text(), QStringLiteral("Schließen"));
        QVERIFY2(CaptionFits(tech->CloseButton()), qPrintable(Describe(tech->CloseButton())));
        QVERIFY(tech->TechMemo()->toPlainText().contains(
            QStringLiteral("Sie erreichen uns montags bis freitags von 8:00 bis 17:00 Uhr "
                           "(US-Zentralzeit) unter (800) 555-0142 mit allen Fragen zu Ihrem "
                           "Produkt.")));
        QVERIFY(tech->TechMemo()->toPlainText().contains(
            QStringLiteral("das Produkthandbuch von NORVALE sowie die Software-Master-CD")));
    }

    // The Help text keeps its structure and its colours in German: the coloured words are the
    // translated ones, the note's em dash is the same control word.
    void helpTextInGerman() {
        THelpTextValues values;
        values.CompanyName = QStringLiteral("NORVALE");
        values.CardName = QStringLiteral("TK-4108");
        values.MultiPort = true;
        values.ListsInstalledCards = true;
        const QByteArray rtf = HelpRichText(values);
        QVERIFY(rtf.contains("{\\cf1\\fs24\\b Gelbe Kreise} informieren \\u252?ber"));
        QVERIFY(rtf.contains("{\\cf1 Einrichtungskreise}"));
        QVERIFY(rtf.contains("{\\cf3 Kalibrierungskreise}"));
        QVERIFY(rtf.contains("{\\fs32\\b Hinweis:} Stecken Sie"));
        QVERIFY(rtf.contains("Optionsgruppe \\emdash  die"));
        QTextDocument document;
        TRtfReader::Load(&document, rtf);
        const QString text = document.toPlainText();
        QVERIFY(text.contains(QStringLiteral("Optionsgruppe — die Einstellungen")));
        QVERIFY(text.contains(QStringLiteral(
            "Eine Liste der installierten TK-4108-Karten zeigt der Befehl „Installierte "
            "TK-4108-Karten anzeigen“ im Menü Datei.")));
        // The same paragraphs as in English: the title and five, the note and the listing, each
        // followed by an empty one, and the empty block at the end.
        QCOMPARE(document.blockCount(), 17);
    }

    // The installed-cards command goes into the German File menu, and names the card as the
    // window and the Help text do.
    void installedCardsInGerman() {
        QMainWindow window;
        window.setCentralWidget(new QWidget(&window));
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Datei"));
        file->addAction(QStringLiteral("&Beenden"));
        TApplication::Instance()->setMainForm(&window);
        auto* supporter = new TSetupSupporter(&window);
        supporter->setCompanyName(QStringLiteral("NORVALE"));
        supporter->setCardNameA(QStringLiteral("TK-4108"));
        supporter->setOnGetCardString([](QObject*, std::int32_t) { return QString(); });
        supporter->BuildWindows();
        QCOMPARE(Captions(file->actions()),
                 (QStringList{"Installierte TK-4108-Karten anzeigen", "&Beenden"}));
        TPCIForm* cards = supporter->PCIForm();
        QVERIFY(cards);
        QCOMPARE(cards->windowTitle(), QStringLiteral("Installierte TK-4108-Karten"));
        QCOMPARE(cards->PCIMemo()->toPlainText(), QStringLiteral("Keine Karte gefunden"));
        QCOMPARE(cards->CloseButton()->text(), QStringLiteral("Schließen"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text(),
                 QStringLiteral("Keine Karte der Serie TK-4108 gefunden"));
        TApplication::Instance()->setOnIdle(nullptr);
        TApplication::Instance()->setMainForm(nullptr);
    }

    // A template whose own texts have no German translation keeps its "&File" and "&Help": the
    // spots' German menus still stand before its Help menu.
    void englishTemplateMenusInGerman() {
        TBoardFixture fixture;
        fixture.Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.Window));
        for (const auto& [name, type] :
             {std::pair{"Jumpers", htSettings}, std::pair{"Light", htOptions},
              std::pair{"Offset", htCalibration}}) {
            TBoardHighlight* spot = fixture.AddSpot(
                QString::fromLatin1(name), QRect(10, 10, 30, 30), QString::fromLatin1(name), type);
            spot->show();
            spot->repaint();
        }
        QCOMPARE(Captions(fixture.Menu->actions()),
                 (QStringList{"&File", "&Einstellungen", "&Kalibrierung", "&Optionen", "&Help"}));
    }

    // Qt's own texts: the buttons of the message boxes the controls show.
    void qtTextsInGerman() {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel | QMessageBox::Yes |
                               QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Retry)->text(), QStringLiteral("Wiederholen"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    }

    void messagesInGerman() {
        QCOMPARE(TSetupSupporter::ChannelLine(10, QStringLiteral("gut")),
                 QStringLiteral("Kanal 10\tgut"));
        TMessageBoxRecorder boxes(QMessageBox::Cancel);
        TApplication::Instance()->setOnIdle(nullptr);
        QMainWindow window;
        window.setCentralWidget(new QWidget(&window));
        TApplication::Instance()->setMainForm(&window);
        auto* supporter = new TSetupSupporter(&window);
        supporter->BuildWindows();
        supporter->setOnGetCalibString([](QObject*, std::uint8_t, bool&) { return QString(); });
        supporter->StartCalibration();
        RunEventLoop(3000, [&boxes] { return !boxes.Requests().isEmpty(); });
        QVERIFY(!boxes.Requests().isEmpty());
        QCOMPARE(boxes.Requests().first().Caption, QStringLiteral("Totalausfall der A/D-Wandlung"));
        QCOMPARE(boxes.Requests().first().Text,
                 QStringLiteral("Totalausfall der A/D-Wandlung. Die Karte ist vielleicht nicht "
                                "eingebaut oder unter einer anderen Basisadresse installiert."));
        TApplication::Instance()->setMainForm(nullptr);
    }
};

SETUP_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
