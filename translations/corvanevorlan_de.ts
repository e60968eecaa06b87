<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CorvaneVorlan::CvVorlan</name>
    <message>
        <source>Set as your app path
with code for run-time usage.</source>
        <translation>Legen Sie den Anwendungspfad
zur Laufzeit im Code fest.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::CvVorlanView</name>
    <message>
        <source>CvVorlan control; Space or Enter clicks it</source>
        <translation>CvVorlan-Steuerelement; Leertaste oder Eingabetaste klickt es</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::PreviewGrid</name>
    <message>
        <source>picture %1</source>
        <translation>Bild %1</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::PropertySheetView</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>CvVorlanProps</source>
        <translation>CvVorlanProps</translation>
    </message>
    <message>
        <source>Property Pages</source>
        <translation>Eigenschaftsseiten</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>Eigenschaftsseiten</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::ReportDisplay</name>
    <message>
        <source>No printer is set up: the report was not printed.</source>
        <translation>Es ist kein Drucker eingerichtet: Der Bericht wurde nicht gedruckt.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::ReporterEntryPoints</name>
    <message>
        <source>A report is currently being generated
please try again in a few seconds</source>
        <translation>Gerade wird ein Bericht erstellt.
Bitte versuchen Sie es in einigen Sekunden erneut.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::StandardColorView</name>
    <message>
        <source>Colour properties</source>
        <translation>Farbeigenschaften</translation>
    </message>
    <message>
        <source>Chosen colour</source>
        <translation>Gewählte Farbe</translation>
    </message>
    <message>
        <source>Colour %1</source>
        <translation>Farbe %1</translation>
    </message>
    <message>
        <source>&amp;Edit Custom Color...</source>
        <translation>Benutzerdefinierte Farbe &amp;bearbeiten...</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanAbout</name>
    <message>
        <source>CorvaneVorlan is made and supported by TARVEL.</source>
        <translation>CorvaneVorlan wird von TARVEL entwickelt und betreut.</translation>
    </message>
    <message>
        <source>Corvane Vorlan ActiveX Control</source>
        <translation>Corvane Vorlan ActiveX-Steuerelement</translation>
    </message>
    <message>
        <source>Version %1.%2</source>
        <translation>Version %1.%2</translation>
    </message>
    <message>
        <source>CvVorlan is a timer, a file dialog box, a hyperlinker and a real-time database reporter in one control. </source>
        <translation>CvVorlan ist Zeitgeber, Dateidialog, Hyperlink-Öffner und Echtzeit-Datenbankberichte in einem Steuerelement. </translation>
    </message>
    <message>
        <source>No e-mail program could be started for %1. Set up a default e-mail program for your desktop.</source>
        <translation>Für %1 konnte kein E-Mail-Programm gestartet werden. Richten Sie ein Standard-E-Mail-Programm für Ihren Desktop ein.</translation>
    </message>
    <message>
        <source>No web browser could be started for %1. Set up a default web browser for your desktop.</source>
        <translation>Für %1 konnte kein Webbrowser gestartet werden. Richten Sie einen Standard-Webbrowser für Ihren Desktop ein.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanAboutView</name>
    <message>
        <source>Writes an e-mail</source>
        <translation>Schreibt eine E-Mail</translation>
    </message>
    <message>
        <source>Opens the web site</source>
        <translation>Öffnet die Website</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanAdvancedSet</name>
    <message>
        <source>Select a Jpeg or Gif or Png image to use as Logo in Report</source>
        <translation>Wählen Sie ein JPEG-, GIF- oder PNG-Bild als Logo des Berichts</translation>
    </message>
    <message>
        <source>Select a Jpeg or Gif or Png image to use as Signature in Report</source>
        <translation>Wählen Sie ein JPEG-, GIF- oder PNG-Bild als Unterschrift des Berichts</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanAdvancedSetView</name>
    <message>
        <source>Advanced settings for report customization</source>
        <translation>Erweiterte Einstellungen für den Bericht</translation>
    </message>
    <message>
        <source>select a font</source>
        <translation>Schriftart wählen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Include Notes</source>
        <translation>Notizen einfügen</translation>
    </message>
    <message>
        <source>On &amp;Top</source>
        <translation>&amp;Oben</translation>
    </message>
    <message>
        <source>At &amp;Buttom</source>
        <translation>&amp;Unten</translation>
    </message>
    <message>
        <source>Notes to include in report on top of first page or at bottom of last page</source>
        <translation>Notizen für den Bericht, oben auf der ersten oder unten auf der letzten Seite</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>&amp;Logo</source>
        <translation>&amp;Logo</translation>
    </message>
    <message>
        <source>image file like company logo for first page</source>
        <translation>Bilddatei, etwa das Firmenlogo, für die erste Seite</translation>
    </message>
    <message>
        <source>&amp;Signature</source>
        <translation>Unter&amp;schrift</translation>
    </message>
    <message>
        <source>image file for your signature or photograph</source>
        <translation>Bilddatei Ihrer Unterschrift oder Ihres Fotos</translation>
    </message>
    <message>
        <source>Report on</source>
        <translation>Bericht über</translation>
    </message>
    <message>
        <source>&amp;All Pages</source>
        <translation>&amp;Alle Seiten</translation>
    </message>
    <message>
        <source>&amp;Current Page</source>
        <translation>A&amp;ktuelle Seite</translation>
    </message>
    <message>
        <source>Fields to sum</source>
        <translation>Zu summierende Felder</translation>
    </message>
    <message>
        <source>Logo picture file</source>
        <translation>Bilddatei des Logos</translation>
    </message>
    <message>
        <source>Signature picture file</source>
        <translation>Bilddatei der Unterschrift</translation>
    </message>
    <message>
        <source>Confirm settings</source>
        <translation>Einstellungen bestätigen</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopfzeile</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Fußzeile</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>press F3 to launch</source>
        <translation>F3 öffnet den Link</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Mark the Fields to Sum in report</source>
        <translation>Felder markieren, die im Bericht summiert werden</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanPhotoTabStrip</name>
    <message>
        <source>Drive Error</source>
        <translation>Laufwerksfehler</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanPhotoTabStripView</name>
    <message>
        <source>Supply FileName</source>
        <translation>Dateiname angeben</translation>
    </message>
    <message>
        <source>meaningful filename?</source>
        <translation>aussagekräftiger Dateiname?</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Laufwerk wählen</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>Preview selected picture or press Delete to clear</source>
        <translation>Vorschau des gewählten Bildes; Entf leert sie</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Enter, Space or Right opens the highlighted folder</source>
        <translation>Eingabetaste, Leertaste oder Pfeil rechts öffnet den markierten Ordner</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Insert file into</source>
        <translation>Datei einfügen in</translation>
    </message>
    <message>
        <source>&amp;Document</source>
        <translation>Do&amp;kument</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Hintergrund</translation>
    </message>
    <message>
        <source>insert picture or a non-graphic to reset</source>
        <translation>Bild einfügen, oder eine Nicht-Grafik zum Zurücksetzen</translation>
    </message>
    <message>
        <source>Verify that the file exists</source>
        <translation>Prüfen, ob die Datei existiert</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Dri&amp;ve</source>
        <translation>&amp;Laufwerk</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>File &amp;type</source>
        <translation>Datei&amp;typ</translation>
    </message>
    <message>
        <source>F&amp;iles</source>
        <translation>&amp;Dateien</translation>
    </message>
    <message>
        <source>File &amp;name</source>
        <translation>Datei&amp;name</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanProps</name>
    <message>
        <source>The interval cannot be negative.</source>
        <translation>Das Intervall darf nicht negativ sein.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanPropsView</name>
    <message>
        <source>MaxRecsPerPage</source>
        <translation>MaxRecsPerPage</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>DoTimer</source>
        <translation>DoTimer</translation>
    </message>
    <message>
        <source>MaxRecsPerPage:</source>
        <translation>MaxRecsPerPage:</translation>
    </message>
    <message>
        <source>Developer Company:</source>
        <translation>Entwicklerfirma:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Tag:</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanReportForm</name>
    <message>
        <source>%1 Report Form</source>
        <translation>%1 Berichtsformular</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>The report could not be written.
%1</source>
        <translation>Der Bericht konnte nicht geschrieben werden.
%1</translation>
    </message>
    <message>
        <source>Too many fields!</source>
        <translation>Zu viele Felder!</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanReportFormView</name>
    <message>
        <source>Available fields</source>
        <translation>Verfügbare Felder</translation>
    </message>
    <message>
        <source>Fields to output in report</source>
        <translation>Felder im Bericht</translation>
    </message>
    <message>
        <source>Total_Pages  |</source>
        <translation>Seiten_gesamt  |</translation>
    </message>
    <message>
        <source>   Elapsed_Seconds  |</source>
        <translation>   Vergangene_Sekunden  |</translation>
    </message>
    <message>
        <source>  Current_Page_Generated  |</source>
        <translation>  Aktuelle_Seite_erstellt  |</translation>
    </message>
    <message>
        <source>  Delete_on_Cancel |</source>
        <translation>  Löschen_bei_Abbruch |</translation>
    </message>
    <message>
        <source> Cancel</source>
        <translation> Abbrechen</translation>
    </message>
    <message>
        <source>Mark or select those for report, Shift + Alt toggles all</source>
        <translation>Felder für den Bericht markieren oder wählen; Umschalt + Alt kehrt alle um</translation>
    </message>
    <message>
        <source>You may rearrange fields order with above buttons or Shift + UpArrow|DownArrow</source>
        <translation>Die Reihenfolge der Felder ändern Sie mit den Schaltflächen oben oder Umschalt + Pfeil hoch|Pfeil runter</translation>
    </message>
    <message>
        <source>%1 focuses the list</source>
        <translation>%1 setzt den Fokus in die Liste</translation>
    </message>
    <message>
        <source>send to output list</source>
        <translation>in die Berichtsliste übernehmen</translation>
    </message>
    <message>
        <source>remove from output list</source>
        <translation>aus der Berichtsliste entfernen</translation>
    </message>
    <message>
        <source>Move selected item up in output list</source>
        <translation>Gewähltes Feld in der Berichtsliste nach oben verschieben</translation>
    </message>
    <message>
        <source>Move selected item down in output list</source>
        <translation>Gewähltes Feld in der Berichtsliste nach unten verschieben</translation>
    </message>
    <message>
        <source>Send to output list</source>
        <translation>In die Berichtsliste übernehmen</translation>
    </message>
    <message>
        <source>Remove from output list</source>
        <translation>Aus der Berichtsliste entfernen</translation>
    </message>
    <message>
        <source>Move up in output list</source>
        <translation>In der Berichtsliste nach oben</translation>
    </message>
    <message>
        <source>Move down in output list</source>
        <translation>In der Berichtsliste nach unten</translation>
    </message>
    <message>
        <source>page of records</source>
        <translation>Seite der Datensätze</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>&amp;Erste</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>&amp;Vorherige</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächste</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>&amp;Letzte</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>E&amp;rweitert</translation>
    </message>
    <message>
        <source>set more preferences</source>
        <translation>weitere Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Generieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>check to insert date</source>
        <translation>ankreuzen, um das Datum einzufügen</translation>
    </message>
    <message>
        <source>Date to insert</source>
        <translation>Einzufügendes Datum</translation>
    </message>
    <message>
        <source>select table color</source>
        <translation>Tabellenfarbe wählen</translation>
    </message>
    <message>
        <source>Table color</source>
        <translation>Tabellenfarbe</translation>
    </message>
    <message>
        <source>Show in &amp;Web Browser</source>
        <translation>Im &amp;Webbrowser anzeigen</translation>
    </message>
    <message>
        <source>Send to &amp;Printer</source>
        <translation>An &amp;Drucker senden</translation>
    </message>
    <message>
        <source>Report file name</source>
        <translation>Dateiname des Berichts</translation>
    </message>
    <message>
        <source>Internet file will be generated in your Reports sub-folder</source>
        <translation>Die Internetdatei wird in Ihrem Unterordner Reports erstellt</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>&amp;Speichern unter</translation>
    </message>
    <message>
        <source>Append to an existing report only if you must</source>
        <translation>An einen bestehenden Bericht nur anhängen, wenn es sein muss</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>C&amp;olor</source>
        <translation>F&amp;arbe</translation>
    </message>
    <message>
        <source>delete generated report pages on abort</source>
        <translation>erstellte Berichtsseiten beim Abbruch löschen</translation>
    </message>
    <message>
        <source>abort reporting</source>
        <translation>Bericht abbrechen</translation>
    </message>
    <message>
        <source>You may resize column headers to view well</source>
        <translation>Die Spaltenbreite lässt sich an den Spaltenköpfen ändern</translation>
    </message>
    <message>
        <source>Records of the page</source>
        <translation>Datensätze der Seite</translation>
    </message>
    <message>
        <source>No report: choose at least one field to output.</source>
        <translation>Kein Bericht: Wählen Sie mindestens ein Feld für den Bericht.</translation>
    </message>
    <message>
        <source>No report: give the report a file name (Save As).</source>
        <translation>Kein Bericht: Geben Sie dem Bericht einen Dateinamen (Speichern unter).</translation>
    </message>
</context>
<context>
    <name>FileTypeFilters</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Executables</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Bibliotheken</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Video</translation>
    </message>
</context>
</TS>
