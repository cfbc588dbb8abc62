<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HelpText</name>
    <message>
        <source>Display %1 Cards Installed</source>
        <extracomment>The File menu&apos;s command that shows the installed-cards window; %1 is the card&apos;s name.</extracomment>
        <translation>Installierte %1-Karten anzeigen</translation>
    </message>
    <message>
        <source>%1 %2 Series Settings Program</source>
        <extracomment>The Help text&apos;s title; %1 is the maker&apos;s name, %2 the card&apos;s.</extracomment>
        <translation>Einstellprogramm für die Serie %1 %2</translation>
    </message>
    <message>
        <source>%1 %2 Settings Program</source>
        <extracomment>The Help text&apos;s title; %1 is the maker&apos;s name, %2 the card&apos;s.</extracomment>
        <translation>Einstellprogramm für %1 %2</translation>
    </message>
    <message>
        <source>This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.</source>
        <translation>Dieses Programm hilft Ihnen, die Options-Jumper und Einstellungen dieses Produkts zu konfigurieren. Halten Sie das Produkt beim ersten Gebrauch des Programms in der Hand.</translation>
    </message>
    <message>
        <source>%1 provide information on configuring jumpers and switches.</source>
        <extracomment>%1 is &quot;Yellow circles&quot;, in yellow.</extracomment>
        <translation>%1 informieren über das Einstellen von Jumpern und Schaltern.</translation>
    </message>
    <message>
        <source>Yellow circles</source>
        <translation>Gelbe Kreise</translation>
    </message>
    <message>
        <source>%1 are informational only. They provide information on standard and optional features of the product family.</source>
        <extracomment>%1 is &quot;Blue circles&quot;, in blue.</extracomment>
        <translation>%1 dienen nur der Information. Sie erklären Standard- und Zusatzfunktionen der Produktfamilie.</translation>
    </message>
    <message>
        <source>Blue circles</source>
        <translation>Blaue Kreise</translation>
    </message>
    <message>
        <source>%1 handle calibration and types of configuration that require actually controlling the hardware device. Run this settings program again once the card is installed. Repeat the %2 (using the same settings) to configure this program, then perform the %3.</source>
        <extracomment>%1 is &quot;Red circles&quot;, %2 &quot;setup circles&quot; in yellow, %3 &quot;calibration circles&quot; in red.</extracomment>
        <translation>%1 betreffen die Kalibrierung und Einstellungen, bei denen das Programm die Hardware selbst ansteuern muss. Starten Sie dieses Einstellprogramm erneut, sobald die Karte eingebaut ist. Wiederholen Sie die %2 (mit denselben Einstellungen), um dieses Programm einzurichten, und führen Sie dann die %3 aus.</translation>
    </message>
    <message>
        <source>Red circles</source>
        <translation>Rote Kreise</translation>
    </message>
    <message>
        <source>setup circles</source>
        <extracomment>The yellow circles, named in a sentence.</extracomment>
        <translation>Einrichtungskreise</translation>
    </message>
    <message>
        <source>calibration circles</source>
        <extracomment>The red circles, named in a sentence.</extracomment>
        <translation>Kalibrierungskreise</translation>
    </message>
    <message>
        <source>Mouse over the highlight circles to see configuration or information popups for %1, %2, and %3. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.</source>
        <extracomment>%1 is &quot;setup&quot; in yellow, %2 &quot;features&quot; in blue, %3 &quot;calibration&quot; in red.</extracomment>
        <translation>Zeigen Sie mit der Maus auf die Leuchtkreise, um Fenster mit Einstellungen oder Informationen zu %1, %2 und %3 zu sehen. Klicken Sie auf einen Leuchtkreis, damit sein Fenster geöffnet bleibt. Sie können beliebig viele dieser Fenster gleichzeitig geöffnet haben.</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>features</source>
        <translation>Funktionen</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>%1 Make sure to set the jumpers for each option group — the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.</source>
        <extracomment>%1 is &quot;Note:&quot;, large and bold.</extracomment>
        <translation>%1 Stecken Sie die Jumper für jede Optionsgruppe — die Einstellungen sind für jeden Port gleich; dieses Programm zeigt die Einrichtung nur einmal, Sie müssen sie aber für jede Optionsgruppe Ihres Geräts vornehmen.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>To see a list of %1 cards installed, click &quot;%2&quot; under the File menu.</source>
        <extracomment>%1 is the card&apos;s name, %2 the File menu&apos;s command &quot;Display %1 Cards Installed&quot;.</extracomment>
        <translation>Eine Liste der installierten %1-Karten zeigt der Befehl „%2“ im Menü Datei.</translation>
    </message>
    <message>
        <source>There are several ways to get technical support. First and fastest is to skim the relevant sections of the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. You can call us %2 for any of your product questions.</source>
        <extracomment>%1 is the maker&apos;s name; %2 says when and where to call (support hours and number).</extracomment>
        <translation>Es gibt mehrere Wege zu technischer Unterstützung. Am schnellsten ist es, zuerst die betreffenden Abschnitte des Handbuchs durchzusehen. Manche Fragen erfordern jedoch persönliche Hilfe, und %1 steht bereit, Ihnen dabei zu helfen. Sie erreichen uns %2 mit allen Fragen zu Ihrem Produkt.</translation>
    </message>
    <message>
        <source>In order to provide the best and fastest support possible, we ask that you be at your computer when you call, and have the %1 product manual and Software Master CD at hand.</source>
        <translation>Damit wir Ihnen so gut und so schnell wie möglich helfen können, bitten wir Sie, bei Ihrem Anruf am Computer zu sitzen und das Produkthandbuch von %1 sowie die Software-Master-CD bereitzuhalten.</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>Instructions for Settings utility</source>
        <translation>Anleitung zum Einstellprogramm</translation>
    </message>
    <message>
        <source>How to use this program</source>
        <translation>So bedienen Sie das Programm</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>TPCIForm</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <source>The application has no main window</source>
        <translation>Die Anwendung hat kein Hauptfenster</translation>
    </message>
    <message>
        <source>%1 Series Settings Program</source>
        <extracomment>The main window&apos;s header; %1 is the card&apos;s name.</extracomment>
        <translation>Einstellprogramm für die Serie %1</translation>
    </message>
    <message>
        <source>%1 Settings Program</source>
        <extracomment>The main window&apos;s header; %1 is the card&apos;s name.</extracomment>
        <translation>Einstellprogramm für %1</translation>
    </message>
    <message>
        <source>No %1 Series Card Found</source>
        <extracomment>The main window&apos;s header when the driver finds no card; %1 is the card&apos;s name.</extracomment>
        <translation>Keine Karte der Serie %1 gefunden</translation>
    </message>
    <message>
        <source>No %1 Found</source>
        <extracomment>The main window&apos;s header when the driver finds no card; %1 is the card&apos;s name.</extracomment>
        <translation>Keine %1 gefunden</translation>
    </message>
    <message>
        <source>The main window has no client area</source>
        <translation>Das Hauptfenster hat keinen Clientbereich</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>%1 Cards installed</source>
        <extracomment>The installed-cards window&apos;s caption; %1 is the card&apos;s name.</extracomment>
        <translation>Installierte %1-Karten</translation>
    </message>
    <message>
        <source>No Card Found</source>
        <translation>Keine Karte gefunden</translation>
    </message>
    <message>
        <source>Not enough timers available</source>
        <translation>Nicht genügend Timer verfügbar</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Too many calibration entries</source>
        <translation>Zu viele Kalibriereinträge</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>A calibration entry holds no button</source>
        <translation>Ein Kalibriereintrag hat keine Schaltfläche</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <extracomment>The start of a calibration channel&apos;s line; %1 is the channel&apos;s number.</extracomment>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>A calibration entry holds no display</source>
        <translation>Ein Kalibriereintrag hat keine Anzeige</translation>
    </message>
    <message>
        <source>Error: calibration begun, but OnGetCalibString isn&apos;t assigned.</source>
        <translation>Fehler: Die Kalibrierung hat begonnen, aber OnGetCalibString ist nicht zugewiesen.</translation>
    </message>
    <message>
        <source>OnGetCalibString Not Assigned</source>
        <translation>OnGetCalibString nicht zugewiesen</translation>
    </message>
    <message>
        <source>A calibration entry holds no control to hide</source>
        <translation>Ein Kalibriereintrag hat kein auszublendendes Steuerelement</translation>
    </message>
    <message>
        <source>Total A/D failure. The card may not be installed, or it may be installed at a different base address.</source>
        <translation>Totalausfall der A/D-Wandlung. Die Karte ist vielleicht nicht eingebaut oder unter einer anderen Basisadresse installiert.</translation>
    </message>
    <message>
        <source>Total A/D failure</source>
        <translation>Totalausfall der A/D-Wandlung</translation>
    </message>
    <message>
        <source>A calibration entry needs a display and a button</source>
        <translation>Ein Kalibriereintrag braucht eine Anzeige und eine Schaltfläche</translation>
    </message>
</context>
<context>
    <name>TTechForm</name>
    <message>
        <source>Technical Support</source>
        <translation>Technischer Support</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
