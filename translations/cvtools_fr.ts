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
</TS>
