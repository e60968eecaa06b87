<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>cvgallery</name>
    <message>
        <source>not drawn</source>
        <translation>nicht gezeichnet</translation>
    </message>
    <message>
        <source>the dialog did not show</source>
        <translation>der Dialog wurde nicht angezeigt</translation>
    </message>
    <message>
        <source>usage: cvgallery FOLDER
       cvgallery --show NAME
Writes a PNG picture of every dialog of the library into FOLDER, or shows
the dialog of the picture NAME until the program is ended.
</source>
        <translation>Aufruf: cvgallery ORDNER
        cvgallery --show NAME
Schreibt ein PNG-Bild jedes Dialogs der Bibliothek in ORDNER oder zeigt
den Dialog des Bildes NAME, bis das Programm beendet wird.
</translation>
    </message>
    <message>
        <source>a message box said: %1</source>
        <translation>ein Meldungsfenster sagte: %1</translation>
    </message>
    <message>
        <source>no dialog named &apos;%1&apos;</source>
        <translation>kein Dialog namens „%1“</translation>
    </message>
    <message>
        <source>cannot create the folder &apos;%1&apos;</source>
        <translation>der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>cannot build the sample database</source>
        <translation>die Beispieldatenbank kann nicht erstellt werden</translation>
    </message>
</context>
<context>
    <name>cvregsvr</name>
    <message>
        <source>usage: cvregsvr [-u] LIBRARY
</source>
        <translation>Aufruf: cvregsvr [-u] BIBLIOTHEK
</translation>
    </message>
    <message>
        <source>Registers the control classes of LIBRARY for the user (in $XDG_CONFIG_HOME),
or with -u removes their registration. See cvregsvr(1).
</source>
        <translation>Registriert die Steuerelementklassen von BIBLIOTHEK für den Benutzer (in $XDG_CONFIG_HOME)
oder entfernt mit -u ihre Registrierung. Siehe cvregsvr(1).
</translation>
    </message>
    <message>
        <source>%1 exports no %2</source>
        <translation>%1 exportiert kein %2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 ist fehlgeschlagen</translation>
    </message>
</context>
</TS>
