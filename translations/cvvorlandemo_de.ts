<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CorvaneVorlan::FrmDemoView</name>
    <message>
        <source>CvVorlan Demo</source>
        <translation>CvVorlan-Demo</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Set&amp;Picture</source>
        <translation>Bild &amp;setzen</translation>
    </message>
    <message>
        <source>&amp;HyperlinkNavigator</source>
        <translation>&amp;HyperlinkNavigator</translation>
    </message>
    <message>
        <source>db&amp;Reporter</source>
        <translation>db&amp;Reporter</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>The address HyperlinkNavigator opens</source>
        <translation>Die Adresse, die HyperlinkNavigator öffnet</translation>
    </message>
    <message>
        <source>AutoGenerate report in CvTimer Event</source>
        <translation>Bericht im CvTimer-Ereignis automatisch erstellen</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Ctrl+Tab leaves the document</source>
        <translation>Strg+Tab verlässt das Dokument</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>File dialog functions</source>
        <translation>Funktionen des Dateidialogs</translation>
    </message>
    <message>
        <source>&amp;FileDialogFuntions</source>
        <translation>&amp;Dateidialog-Funktionen</translation>
    </message>
</context>
<context>
    <name>FrmDemo</name>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Embed file</source>
        <translation>Datei einbetten</translation>
    </message>
    <message>
        <source>Insert Picture in Form</source>
        <translation>Bild ins Formular einfügen</translation>
    </message>
    <message>
        <source>display justFileName</source>
        <translation>justFileName anzeigen</translation>
    </message>
    <message>
        <source>display File Folder</source>
        <translation>Dateiordner anzeigen</translation>
    </message>
    <message>
        <source>display ShortName</source>
        <translation>ShortName anzeigen</translation>
    </message>
    <message>
        <source>display LongName</source>
        <translation>LongName anzeigen</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>The justFileName of %1 is</source>
        <translation>justFileName von %1 ist</translation>
    </message>
    <message>
        <source>The FileFolder of %1 is</source>
        <translation>FileFolder von %1 ist</translation>
    </message>
    <message>
        <source>Select a long_file_name</source>
        <translation>Einen langen Dateinamen wählen</translation>
    </message>
    <message>
        <source>The windows short filename of %1 is</source>
        <translation>Der kurze Windows-Dateiname von %1 ist</translation>
    </message>
    <message>
        <source>Select a short_file_name</source>
        <translation>Einen kurzen Dateinamen wählen</translation>
    </message>
    <message>
        <source>The long_filename of %1 is</source>
        <translation>Der lange Dateiname von %1 ist</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Embed File in RTFbox</source>
        <translation>Datei ins RTF-Feld einbetten</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>No e-mail program could be started for %1.</source>
        <translation>Für %1 konnte kein E-Mail-Programm gestartet werden.</translation>
    </message>
    <message>
        <source>No web browser could be started for %1.</source>
        <translation>Für %1 konnte kein Webbrowser gestartet werden.</translation>
    </message>
    <message>
        <source>Corvane Vorlan ActiveX Control Demo Application</source>
        <translation>Demoprogramm des Corvane Vorlan ActiveX-Steuerelements</translation>
    </message>
    <message>
        <source>Version 2.5:</source>
        <translation>Version 2.5:</translation>
    </message>
    <message>
        <source>You clicked Corvane Vorlan ActiveX Control</source>
        <translation>Sie haben das Corvane Vorlan ActiveX-Steuerelement angeklickt</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Register the library first:</source>
        <translation>Registrieren Sie zuerst die Bibliothek:</translation>
    </message>
</context>
</TS>
