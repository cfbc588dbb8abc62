<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MainForm</name>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Manual &amp;Filter Selection</source>
        <translation>Manuelle &amp;Filterauswahl</translation>
    </message>
    <message>
        <source>Select which manual filters to enable, then set the card&apos;s jumpers to match.</source>
        <translation>Wählen Sie die manuellen Filter, die Sie aktivieren möchten, und stecken Sie dann die Jumper der Karte entsprechend.</translation>
    </message>
    <message>
        <source>Filters must be selected for AC inputs. They are also valuable with slow DC inputs in a noisy environment.</source>
        <translation>Für Wechselspannungseingänge (AC) müssen Filter gewählt werden. Auch bei langsamen Gleichspannungseingängen (DC) in einer störungsreichen Umgebung sind sie nützlich.</translation>
    </message>
    <message>
        <source>When Filters are set input signals above 200 HZ are rejected.</source>
        <translation>Bei gesetzten Filtern werden Eingangssignale über 200 Hz unterdrückt.</translation>
    </message>
    <message>
        <source>Filter 1</source>
        <translation>Filter 1</translation>
    </message>
    <message>
        <source>Filter 2</source>
        <translation>Filter 2</translation>
    </message>
    <message>
        <source>Filter 4</source>
        <translation>Filter 4</translation>
    </message>
    <message>
        <source>Filter 3</source>
        <translation>Filter 3</translation>
    </message>
    <message>
        <source>Filter 5</source>
        <translation>Filter 5</translation>
    </message>
    <message>
        <source>Filter 6</source>
        <translation>Filter 6</translation>
    </message>
    <message>
        <source>Filter 8</source>
        <translation>Filter 8</translation>
    </message>
    <message>
        <source>Filter 7</source>
        <translation>Filter 7</translation>
    </message>
    <message>
        <source>This card uses a 40 pin D-SUB connector.</source>
        <translation>Diese Karte hat einen 40-poligen D-Sub-Steckverbinder.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>H&amp;ow to use this program</source>
        <translation>So &amp;bedienen Sie das Programm</translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <translation>&amp;Technischer Support</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Monday through Friday, 8:00 AM to 5:00 PM Central Time, at (800) 555-0142</source>
        <extracomment>Stands in the Technical Support text after &quot;You can call us&quot;: the support hours with their time zone, the word &quot;at&quot; and the telephone number.</extracomment>
        <translation>montags bis freitags von 8:00 bis 17:00 Uhr (US-Zentralzeit) unter (800) 555-0142</translation>
    </message>
    <message>
        <source>Jumper FLT%1</source>
        <extracomment>A drawn jumper&apos;s name for screen readers; FLT%1 is printed on the card as it stands.</extracomment>
        <translation>Jumper FLT%1</translation>
    </message>
</context>
</TS>
