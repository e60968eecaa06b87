<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>cvgallery</name>
    <message>
        <source>not drawn</source>
        <translation>non dessiné</translation>
    </message>
    <message>
        <source>the dialog did not show</source>
        <translation>la boîte de dialogue ne s&apos;est pas affichée</translation>
    </message>
    <message>
        <source>usage: cvgallery FOLDER
       cvgallery --show NAME
Writes a PNG picture of every dialog of the library into FOLDER, or shows
the dialog of the picture NAME until the program is ended.
</source>
        <translation>usage : cvgallery DOSSIER
        cvgallery --show NOM
Écrit une image PNG de chaque boîte de dialogue de la bibliothèque dans DOSSIER,
ou affiche la boîte de dialogue de l&apos;image NOM jusqu&apos;à la fin du programme.
</translation>
    </message>
    <message>
        <source>a message box said: %1</source>
        <translation>une boîte de message a dit : %1</translation>
    </message>
    <message>
        <source>no dialog named &apos;%1&apos;</source>
        <translation>aucune boîte de dialogue nommée « %1 »</translation>
    </message>
    <message>
        <source>cannot create the folder &apos;%1&apos;</source>
        <translation>impossible de créer le dossier « %1 »</translation>
    </message>
    <message>
        <source>cannot build the sample database</source>
        <translation>impossible de créer la base de données d&apos;exemple</translation>
    </message>
</context>
<context>
    <name>cvhost</name>
    <message>
        <source>usage: cvhost &lt; REQUESTS
Reads one JSON request per line on standard input and answers one line per
request on standard output; events are lines of their own. See cvhost(1).
</source>
        <translation>usage : cvhost &lt; REQUÊTES
Lit une requête JSON par ligne sur l&apos;entrée standard et répond à chaque requête par une
ligne sur la sortie standard ; les événements sont des lignes à part. Voir cvhost(1).
</translation>
    </message>
</context>
<context>
    <name>cvregsvr</name>
    <message>
        <source>usage: cvregsvr [-u] LIBRARY
</source>
        <translation>usage : cvregsvr [-u] BIBLIOTHÈQUE
</translation>
    </message>
    <message>
        <source>Registers the control classes of LIBRARY for the user (in $XDG_CONFIG_HOME),
or with -u removes their registration. See cvregsvr(1).
</source>
        <translation>Enregistre les classes de contrôles de BIBLIOTHÈQUE pour l&apos;utilisateur (dans $XDG_CONFIG_HOME),
ou avec -u supprime leur enregistrement. Voir cvregsvr(1).
</translation>
    </message>
    <message>
        <source>%1 exports no %2</source>
        <translation>%1 n&apos;exporte pas %2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 a échoué</translation>
    </message>
</context>
<context>
    <name>cvreport</name>
    <message>
        <source>Try &apos;cvreport --help&apos;.</source>
        <translation>Saisissez « cvreport --help » pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>the application folder &apos;%1&apos; does not exist</source>
        <translation>le dossier de l&apos;application « %1 » n&apos;existe pas</translation>
    </message>
    <message>
        <source>the query failed: %1</source>
        <translation>la requête a échoué : %1</translation>
    </message>
    <message>
        <source>cannot connect: %1</source>
        <translation>connexion impossible : %1</translation>
    </message>
    <message>
        <source>the query gives no rows to report on</source>
        <translation>la requête ne donne aucune ligne pour un rapport</translation>
    </message>
    <message>
        <source>cannot add to the message log &apos;%1&apos;: %2</source>
        <translation>impossible d&apos;ajouter au journal des messages « %1 » : %2</translation>
    </message>
    <message>
        <source>the report failed: %1</source>
        <translation>le rapport a échoué : %1</translation>
    </message>
    <message>
        <source>no report written: the query gave no records</source>
        <translation>aucun rapport écrit : la requête n&apos;a donné aucun enregistrement</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu « %1 »</translation>
    </message>
    <message>
        <source>--connect is required</source>
        <translation>--connect est obligatoire</translation>
    </message>
    <message>
        <source>--sql is required</source>
        <translation>--sql est obligatoire</translation>
    </message>
    <message>
        <source>--per-page needs a whole number of at least 1, not &apos;%1&apos;</source>
        <translation>--per-page attend un nombre entier supérieur ou égal à 1, et non « %1 »</translation>
    </message>
    <message>
        <source>--per-page takes at most %1 records, not &apos;%2&apos;: each section of a volume links to every other, so a volume grows with the square of its records</source>
        <translation>--per-page accepte au plus %1 enregistrements, et non « %2 » : chaque section d&apos;un volume renvoie à toutes les autres, si bien qu&apos;un volume croît avec le carré de ses enregistrements</translation>
    </message>
    <message>
        <source>--action needs a whole number, not &apos;%1&apos;</source>
        <translation>--action attend un nombre entier, et non « %1 »</translation>
    </message>
    <message>
        <source>unknown colour &apos;%1&apos;; use one of %2 (in any letter case)</source>
        <translation>couleur inconnue « %1 » ; utilisez l&apos;une de %2 (majuscules ou minuscules)</translation>
    </message>
    <message>
        <source>--notes-on-top and --notes-at-bottom exclude each other</source>
        <translation>--notes-on-top et --notes-at-bottom s&apos;excluent mutuellement</translation>
    </message>
    <message>
        <source>--all-pages and --current-page exclude each other</source>
        <translation>--all-pages et --current-page s&apos;excluent mutuellement</translation>
    </message>
    <message>
        <source>--query-timeout needs a whole number of seconds, not &apos;%1&apos;</source>
        <translation>--query-timeout attend un nombre entier de secondes, et non « %1 »</translation>
    </message>
    <message>
        <source>--field needs NAME=N with a whole number N, not &apos;%1&apos;</source>
        <translation>--field attend NOM=N avec un nombre entier N, et non « %1 »</translation>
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
        <translation>usage : cvreport --connect TEXTE --sql REQUÊTE [options]
Produit un rapport automatique des lignes de REQUÊTE et affiche le chemin de chaque fichier de
volume écrit.

  --connect TEXTE        texte de connexion, p. ex. &quot;Provider=SQLite;Data Source=sales.db&quot;
  --sql REQUÊTE          la requête dont les lignes font l&apos;objet du rapport
  --app-path DOSSIER     dossier de l&apos;application ; les rapports vont dans DOSSIER/Reports/
                         (par défaut : le dossier courant)
  --forward-only         ouvrir la requête en lecture vers l&apos;avant seulement
  --per-page N           enregistrements par volume, de 1 à 1000 (10 par défaut)
  --file NOM             nom du fichier du rapport   --title TEXTE   titre du rapport
  --action N             0 ni afficher ni imprimer (par défaut), 1 imprimer, 10 afficher,
                         11 les deux
  --no-date              pas de date sous le titre du volume : le titre est répété à la place
  --color NOM            couleur du tableau : %1 (WHITE par défaut)
  --pictures CHAMPS      liste, séparée par des virgules, des champs contenant des noms de
                         fichiers d&apos;images
  --picture-folders LISTE
                         liste, séparée par des virgules, de leurs dossiers
  --header T --footer T --use-notes --notes T --notes-on-top --notes-at-bottom --logo F
  --signature F --website U --email E --all-pages --current-page
                         les paramètres avancés de ce rapport ; sans aucun d&apos;eux, le rapport
                         n&apos;a ni en-tête, ni pied de page, ni notes, et reprend le logo, la
                         signature, le site web et l&apos;adresse e-mail enregistrés
  --field NOM=N          N &gt; 0 inclut NOM dans le rapport, N = 2 en fait aussi la somme ; les
                         champs non nommés sont affichés et additionnés (répétable)
  --append               ajouter à un rapport antérieur du même nom ; sans cette option, le
                         nouveau rapport le remplace une fois entièrement écrit
  --log TEXTE            ajouter d&apos;abord TEXTE au journal des messages,
                         DOSSIER/Reports/Log/CvMessages.htm
  --company NOM          la société du développeur, telle qu&apos;un hôte la définit : le titre
                         du journal
  --quiet                pas d&apos;affichage de la progression
  --query-timeout S      secondes pendant lesquelles une base de données serveur peut
                         exécuter une instruction avant son annulation (%2 par défaut ;
                         0 : sans limite) ; le « Query Timeout » du texte de connexion
  -h, --help             ce texte ; la page de manuel est cvreport(1)

La base de données est seulement lue : une requête qui la modifierait est refusée.

Code de retour : 0 rapport écrit, 1 aucun rapport (par exemple aucune ligne), 2 erreur
d&apos;utilisation, de connexion ou de requête, ou un rapport ou une ligne du journal qui n&apos;a pas pu
être écrit (la raison figure sur la sortie d&apos;erreur standard).
</translation>
    </message>
    <message>
        <source>[%1%2] %3/%4 volumes, %5 s</source>
        <translation>[%1%2] %3/%4 volumes, %5 s</translation>
    </message>
</context>
</TS>
