<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CorvaneVorlan::FrmDemoView</name>
    <message>
        <source>CvVorlan Demo</source>
        <translation>Démo CvVorlan</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Set&amp;Picture</source>
        <translation>&amp;Définir l&apos;image</translation>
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
        <translation>Lien</translation>
    </message>
    <message>
        <source>The address HyperlinkNavigator opens</source>
        <translation>L&apos;adresse qu&apos;ouvre HyperlinkNavigator</translation>
    </message>
    <message>
        <source>AutoGenerate report in CvTimer Event</source>
        <translation>Générer le rapport automatiquement dans l&apos;événement CvTimer</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Ctrl+Tab leaves the document</source>
        <translation>Ctrl+Tab quitte le document</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>File dialog functions</source>
        <translation>Fonctions du dialogue de fichiers</translation>
    </message>
    <message>
        <source>&amp;FileDialogFuntions</source>
        <translation>Fonctions du dialogue de &amp;fichiers</translation>
    </message>
</context>
<context>
    <name>FrmDemo</name>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer un fichier</translation>
    </message>
    <message>
        <source>Embed file</source>
        <translation>Incorporer un fichier</translation>
    </message>
    <message>
        <source>Insert Picture in Form</source>
        <translation>Insérer une image dans le formulaire</translation>
    </message>
    <message>
        <source>display justFileName</source>
        <translation>afficher justFileName</translation>
    </message>
    <message>
        <source>display File Folder</source>
        <translation>afficher le dossier du fichier</translation>
    </message>
    <message>
        <source>display ShortName</source>
        <translation>afficher ShortName</translation>
    </message>
    <message>
        <source>display LongName</source>
        <translation>afficher LongName</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>The justFileName of %1 is</source>
        <translation>Le justFileName de %1 est</translation>
    </message>
    <message>
        <source>The FileFolder of %1 is</source>
        <translation>Le FileFolder de %1 est</translation>
    </message>
    <message>
        <source>Select a long_file_name</source>
        <translation>Choisir un nom de fichier long</translation>
    </message>
    <message>
        <source>The windows short filename of %1 is</source>
        <translation>Le nom de fichier court Windows de %1 est</translation>
    </message>
    <message>
        <source>Select a short_file_name</source>
        <translation>Choisir un nom de fichier court</translation>
    </message>
    <message>
        <source>The long_filename of %1 is</source>
        <translation>Le nom de fichier long de %1 est</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Embed File in RTFbox</source>
        <translation>Incorporer un fichier dans la zone RTF</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>No e-mail program could be started for %1.</source>
        <translation>Aucun programme de messagerie n&apos;a pu être lancé pour %1.</translation>
    </message>
    <message>
        <source>No web browser could be started for %1.</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour %1.</translation>
    </message>
    <message>
        <source>Corvane Vorlan ActiveX Control Demo Application</source>
        <translation>Application de démonstration du contrôle ActiveX Corvane Vorlan</translation>
    </message>
    <message>
        <source>Version 2.5:</source>
        <translation>Version 2.5 :</translation>
    </message>
    <message>
        <source>You clicked Corvane Vorlan ActiveX Control</source>
        <translation>Vous avez cliqué sur le contrôle ActiveX Corvane Vorlan</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Register the library first:</source>
        <translation>Enregistrez d&apos;abord la bibliothèque :</translation>
    </message>
</context>
</TS>
