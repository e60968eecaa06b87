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
    <name>cvhost</name>
    <message>
        <source>usage: cvhost &lt; REQUESTS
Reads one JSON request per line on standard input and answers one line per
request on standard output; events are lines of their own. See cvhost(1).
</source>
        <translation>Aufruf: cvhost &lt; ANFRAGEN
Liest eine JSON-Anfrage je Zeile von der Standardeingabe und beantwortet jede Anfrage
mit einer Zeile auf der Standardausgabe; Ereignisse sind eigene Zeilen. Siehe cvhost(1).
</translation>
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
<context>
    <name>cvreport</name>
    <message>
        <source>Try &apos;cvreport --help&apos;.</source>
        <translation>„cvreport --help“ liefert weitere Informationen.</translation>
    </message>
    <message>
        <source>the application folder &apos;%1&apos; does not exist</source>
        <translation>der Anwendungsordner „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>the query failed: %1</source>
        <translation>die Abfrage ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>cannot connect: %1</source>
        <translation>Verbindung nicht möglich: %1</translation>
    </message>
    <message>
        <source>the query gives no rows to report on</source>
        <translation>die Abfrage liefert keine Zeilen für einen Bericht</translation>
    </message>
    <message>
        <source>cannot add to the message log &apos;%1&apos;: %2</source>
        <translation>Eintrag ins Meldungsprotokoll „%1“ nicht möglich: %2</translation>
    </message>
    <message>
        <source>the report failed: %1</source>
        <translation>der Bericht ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>no report written: the query gave no records</source>
        <translation>kein Bericht geschrieben: die Abfrage lieferte keine Datensätze</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>--connect is required</source>
        <translation>--connect ist erforderlich</translation>
    </message>
    <message>
        <source>--sql is required</source>
        <translation>--sql ist erforderlich</translation>
    </message>
    <message>
        <source>--per-page needs a whole number of at least 1, not &apos;%1&apos;</source>
        <translation>--per-page erwartet eine ganze Zahl von mindestens 1, nicht „%1“</translation>
    </message>
    <message>
        <source>--per-page takes at most %1 records, not &apos;%2&apos;: each section of a volume links to every other, so a volume grows with the square of its records</source>
        <translation>--per-page erlaubt höchstens %1 Datensätze, nicht „%2“: jeder Abschnitt eines Teils verweist auf jeden anderen, daher wächst ein Teil mit dem Quadrat seiner Datensätze</translation>
    </message>
    <message>
        <source>--action needs a whole number, not &apos;%1&apos;</source>
        <translation>--action erwartet eine ganze Zahl, nicht „%1“</translation>
    </message>
    <message>
        <source>unknown colour &apos;%1&apos;; use one of %2 (in any letter case)</source>
        <translation>unbekannte Farbe „%1“; erlaubt ist eine von %2 (in beliebiger Groß- und Kleinschreibung)</translation>
    </message>
    <message>
        <source>--notes-on-top and --notes-at-bottom exclude each other</source>
        <translation>--notes-on-top und --notes-at-bottom schließen einander aus</translation>
    </message>
    <message>
        <source>--all-pages and --current-page exclude each other</source>
        <translation>--all-pages und --current-page schließen einander aus</translation>
    </message>
    <message>
        <source>--query-timeout needs a whole number of seconds, not &apos;%1&apos;</source>
        <translation>--query-timeout erwartet eine ganze Zahl von Sekunden, nicht „%1“</translation>
    </message>
    <message>
        <source>--field needs NAME=N with a whole number N, not &apos;%1&apos;</source>
        <translation>--field erwartet NAME=N mit einer ganzen Zahl N, nicht „%1“</translation>
    </message>
    <message>
        <source>usage: cvreport --connect TEXT --sql QUERY [options]
Runs an automatic report of the rows of QUERY and prints the path of every volume file written.

  --connect TEXT         connection text, e.g. &quot;Provider=SQLite;Data Source=sales.db&quot;
  --sql QUERY            the query whose rows are reported
  --app-path DIR         application folder; reports go to DIR/Reports/ (default: current folder)
  --forward-only         open the query forward-only
  --per-page N           records per volume, 1 to 1000 (default 10)
  --file NAME            report file name          --title TEXT   report title
  --action N             0 neither show nor print (default), 1 print, 10 show, 11 both
  --no-date              no date under the volume heading: the title is repeated instead
  --color NAME           table colour: %1 (default WHITE)
  --pictures FIELDS      comma list of fields holding picture file names
  --picture-folders LIST comma list of their folders
  --header T --footer T --use-notes --notes T --notes-on-top --notes-at-bottom --logo F
  --signature F --website U --email E --all-pages --current-page
                         this report&apos;s advanced settings; without any of them the report
                         has no header, footer or notes, and the saved logo, signature,
                         website and e-mail
  --field NAME=N         N &gt; 0 puts NAME in the report, N = 2 also sums it; fields not named
                         are output and summed (repeatable)
  --append               add to an earlier report of the same name; without it the new
                         report replaces it once written whole
  --log TEXT             first add TEXT to the message log, DIR/Reports/Log/CvMessages.htm
  --company NAME         the developer&apos;s company, as a host sets it: the log&apos;s title
  --quiet                no progress output
  --query-timeout S      seconds a server database may run a statement before it is cancelled
                         (default %2; 0: no limit); the connection text&apos;s &quot;Query Timeout&quot;
  -h, --help             this text; the manual page is cvreport(1)

The database is only read: a query that would change it is refused.

Exit status: 0 report written, 1 no report (for example no rows), 2 usage, connection or query
error, or a report or log line that could not be written (the reason is on standard error).
</source>
        <translation>Aufruf: cvreport --connect TEXT --sql ABFRAGE [Optionen]
Erstellt einen automatischen Bericht über die Zeilen von ABFRAGE und gibt den Pfad jeder
geschriebenen Teildatei aus.

  --connect TEXT         Verbindungstext, z. B. &quot;Provider=SQLite;Data Source=sales.db&quot;
  --sql ABFRAGE          die Abfrage, deren Zeilen der Bericht enthält
  --app-path ORDNER      Anwendungsordner; Berichte kommen nach ORDNER/Reports/
                         (Vorgabe: aktueller Ordner)
  --forward-only         die Abfrage nur vorwärts lesbar öffnen
  --per-page N           Datensätze je Teil, 1 bis 1000 (Vorgabe 10)
  --file NAME            Dateiname des Berichts    --title TEXT   Titel des Berichts
  --action N             0 weder anzeigen noch drucken (Vorgabe), 1 drucken, 10 anzeigen,
                         11 beides
  --no-date              kein Datum unter der Überschrift des Teils: stattdessen wird der
                         Titel wiederholt
  --color NAME           Tabellenfarbe: %1 (Vorgabe WHITE)
  --pictures FELDER      kommagetrennte Liste der Felder mit Dateinamen von Bildern
  --picture-folders LISTE
                         kommagetrennte Liste ihrer Ordner
  --header T --footer T --use-notes --notes T --notes-on-top --notes-at-bottom --logo F
  --signature F --website U --email E --all-pages --current-page
                         die erweiterten Einstellungen dieses Berichts; ohne jede von ihnen
                         hat der Bericht keine Kopfzeile, Fußzeile oder Notizen und das
                         gespeicherte Logo, die Signatur, Website und E-Mail-Adresse
  --field NAME=N         N &gt; 0 nimmt NAME in den Bericht auf, N = 2 summiert es auch; nicht
                         genannte Felder werden ausgegeben und summiert (wiederholbar)
  --append               an einen früheren Bericht gleichen Namens anhängen; ohne diese
                         Option ersetzt ihn der neue Bericht, sobald er vollständig
                         geschrieben ist
  --log TEXT             zuerst TEXT ins Meldungsprotokoll
                         ORDNER/Reports/Log/CvMessages.htm schreiben
  --company NAME         die Firma des Entwicklers, wie ein Host sie setzt: der Titel des
                         Protokolls
  --quiet                keine Fortschrittsanzeige
  --query-timeout S      Sekunden, die eine Serverdatenbank eine Anweisung ausführen darf,
                         bevor sie abgebrochen wird (Vorgabe %2; 0: unbegrenzt); das
                         &quot;Query Timeout&quot; des Verbindungstexts
  -h, --help             dieser Text; die Handbuchseite ist cvreport(1)

Die Datenbank wird nur gelesen: eine Abfrage, die sie ändern würde, wird abgelehnt.

Rückgabewert: 0 Bericht geschrieben, 1 kein Bericht (zum Beispiel keine Zeilen), 2 Fehler im
Aufruf, in der Verbindung oder der Abfrage, oder ein Bericht oder eine Protokollzeile, die nicht
geschrieben werden konnte (der Grund steht in der Standardfehlerausgabe).
</translation>
    </message>
    <message>
        <source>[%1%2] %3/%4 volumes, %5 s</source>
        <translation>[%1%2] %3/%4 Teile, %5 s</translation>
    </message>
</context>
</TS>
