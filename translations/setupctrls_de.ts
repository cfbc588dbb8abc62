<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>JpegDecoder</name>
    <message>
        <source>JPEG image is empty</source>
        <translation>Das JPEG-Bild ist leer</translation>
    </message>
    <message>
        <source>JPEG error #%1: %2</source>
        <translation>JPEG-Fehler Nr. %1: %2</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TBoardHighlight</name>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Kalibrierung</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>%1 has already been assigned to %2.</source>
        <extracomment>%1 is the option panel&apos;s name, %2 the name of the spot that holds it.</extracomment>
        <translation>%1 ist bereits %2 zugewiesen.</translation>
    </message>
    <message>
        <source>%1&apos;s RadioPanel property changed. Synchronize linked component %2?</source>
        <extracomment>%1 is the spot&apos;s name, %2 the name of a spot of its group.</extracomment>
        <translation>Die Eigenschaft RadioPanel von %1 wurde geändert. Die verknüpfte Komponente %2 angleichen?</translation>
    </message>
</context>
<context>
    <name>TBoardImage</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <extracomment>%1 is the picture&apos;s file or resource, %2 why it cannot be opened.</extracomment>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The card photograph (picture of %1) cannot be shown: %2</source>
        <extracomment>%1 is the board picture&apos;s component name, %2 why the photograph cannot be shown.</extracomment>
        <translation>Das Foto der Karte (Bild von %1) kann nicht angezeigt werden: %2</translation>
    </message>
</context>
<context>
    <name>TPopupForm</name>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
</TS>
