<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CorvaneVorlan::CvVorlan</name>
    <message>
        <source>Set as your app path
with code for run-time usage.</source>
        <translation>Définissez le chemin de l’application
dans le code, à l’exécution.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::CvVorlanView</name>
    <message>
        <source>CvVorlan control; Space or Enter clicks it</source>
        <translation>Contrôle CvVorlan ; Espace ou Entrée le clique</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::PreviewGrid</name>
    <message>
        <source>picture %1</source>
        <translation>image %1</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::PropertySheetView</name>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>CvVorlanProps</source>
        <translation>CvVorlanProps</translation>
    </message>
    <message>
        <source>Property Pages</source>
        <translation>Pages de propriétés</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>Pages de propriétés</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::ReportDisplay</name>
    <message>
        <source>No printer is set up: the report was not printed.</source>
        <translation>Aucune imprimante n’est configurée : le rapport n’a pas été imprimé.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::ReporterEntryPoints</name>
    <message>
        <source>A report is currently being generated
please try again in a few seconds</source>
        <translation>Un rapport est en cours de création.
Veuillez réessayer dans quelques secondes.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::StandardColorView</name>
    <message>
        <source>Colour properties</source>
        <translation>Propriétés de couleur</translation>
    </message>
    <message>
        <source>Chosen colour</source>
        <translation>Couleur choisie</translation>
    </message>
    <message>
        <source>Colour %1</source>
        <translation>Couleur %1</translation>
    </message>
    <message>
        <source>&amp;Edit Custom Color...</source>
        <translation>&amp;Modifier la couleur personnalisée...</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanAbout</name>
    <message>
        <source>CorvaneVorlan is made and supported by TARVEL.</source>
        <translation>CorvaneVorlan est développé et suivi par TARVEL.</translation>
    </message>
    <message>
        <source>Corvane Vorlan ActiveX Control</source>
        <translation>Contrôle ActiveX Corvane Vorlan</translation>
    </message>
    <message>
        <source>Version %1.%2</source>
        <translation>Version %1.%2</translation>
    </message>
    <message>
        <source>CvVorlan is a timer, a file dialog box, a hyperlinker and a real-time database reporter in one control. </source>
        <translation>CvVorlan réunit en un seul contrôle une minuterie, une boîte de dialogue de fichiers, un ouvreur de liens et un générateur de rapports de base de données en temps réel. </translation>
    </message>
    <message>
        <source>No e-mail program could be started for %1. Set up a default e-mail program for your desktop.</source>
        <translation>Aucun programme de messagerie n&apos;a pu être lancé pour %1. Configurez un programme de messagerie par défaut pour votre bureau.</translation>
    </message>
    <message>
        <source>No web browser could be started for %1. Set up a default web browser for your desktop.</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour %1. Configurez un navigateur web par défaut pour votre bureau.</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanAboutView</name>
    <message>
        <source>Writes an e-mail</source>
        <translation>Écrit un e-mail</translation>
    </message>
    <message>
        <source>Opens the web site</source>
        <translation>Ouvre le site web</translation>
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
        <translation>Choisissez une image JPEG, GIF ou PNG comme logo du rapport</translation>
    </message>
    <message>
        <source>Select a Jpeg or Gif or Png image to use as Signature in Report</source>
        <translation>Choisissez une image JPEG, GIF ou PNG comme signature du rapport</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanAdvancedSetView</name>
    <message>
        <source>Advanced settings for report customization</source>
        <translation>Paramètres avancés de personnalisation du rapport</translation>
    </message>
    <message>
        <source>select a font</source>
        <translation>choisir une police</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Include Notes</source>
        <translation>Inclure les notes</translation>
    </message>
    <message>
        <source>On &amp;Top</source>
        <translation>En &amp;haut</translation>
    </message>
    <message>
        <source>At &amp;Buttom</source>
        <translation>En &amp;bas</translation>
    </message>
    <message>
        <source>Notes to include in report on top of first page or at bottom of last page</source>
        <translation>Notes à inclure dans le rapport, en haut de la première page ou en bas de la dernière</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>&amp;Logo</source>
        <translation>&amp;Logo</translation>
    </message>
    <message>
        <source>image file like company logo for first page</source>
        <translation>fichier image, comme le logo de l&apos;entreprise, pour la première page</translation>
    </message>
    <message>
        <source>&amp;Signature</source>
        <translation>&amp;Signature</translation>
    </message>
    <message>
        <source>image file for your signature or photograph</source>
        <translation>fichier image de votre signature ou de votre photo</translation>
    </message>
    <message>
        <source>Report on</source>
        <translation>Rapport sur</translation>
    </message>
    <message>
        <source>&amp;All Pages</source>
        <translation>&amp;Toutes les pages</translation>
    </message>
    <message>
        <source>&amp;Current Page</source>
        <translation>Page &amp;courante</translation>
    </message>
    <message>
        <source>Fields to sum</source>
        <translation>Champs à totaliser</translation>
    </message>
    <message>
        <source>Logo picture file</source>
        <translation>Fichier image du logo</translation>
    </message>
    <message>
        <source>Signature picture file</source>
        <translation>Fichier image de la signature</translation>
    </message>
    <message>
        <source>Confirm settings</source>
        <translation>Confirmer les paramètres</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>En-tête</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Pied de page</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>press F3 to launch</source>
        <translation>F3 ouvre le lien</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Mark the Fields to Sum in report</source>
        <translation>Cochez les champs à totaliser dans le rapport</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanPhotoTabStrip</name>
    <message>
        <source>Drive Error</source>
        <translation>Erreur de lecteur</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanPhotoTabStripView</name>
    <message>
        <source>Supply FileName</source>
        <translation>Indiquer un nom de fichier</translation>
    </message>
    <message>
        <source>meaningful filename?</source>
        <translation>nom de fichier explicite ?</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Choisir un lecteur</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Type de fichier</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Preview selected picture or press Delete to clear</source>
        <translation>Aperçu de l&apos;image choisie ; Suppr l&apos;efface</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Enter, Space or Right opens the highlighted folder</source>
        <translation>Entrée, Espace ou Flèche droite ouvre le dossier en surbrillance</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Type de fichier</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Insert file into</source>
        <translation>Insérer le fichier dans</translation>
    </message>
    <message>
        <source>&amp;Document</source>
        <translation>D&amp;ocument</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Arrière-plan</translation>
    </message>
    <message>
        <source>insert picture or a non-graphic to reset</source>
        <translation>insérer une image, ou un fichier non graphique pour réinitialiser</translation>
    </message>
    <message>
        <source>Verify that the file exists</source>
        <translation>Vérifier que le fichier existe</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Dri&amp;ve</source>
        <translation>&amp;Lecteur</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Dossiers</translation>
    </message>
    <message>
        <source>File &amp;type</source>
        <translation>&amp;Type de fichier</translation>
    </message>
    <message>
        <source>F&amp;iles</source>
        <translation>&amp;Fichiers</translation>
    </message>
    <message>
        <source>File &amp;name</source>
        <translation>&amp;Nom du fichier</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanProps</name>
    <message>
        <source>The interval cannot be negative.</source>
        <translation>L&apos;intervalle ne peut pas être négatif.</translation>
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
        <translation>Activé</translation>
    </message>
    <message>
        <source>DoTimer</source>
        <translation>DoTimer</translation>
    </message>
    <message>
        <source>MaxRecsPerPage:</source>
        <translation>MaxRecsPerPage :</translation>
    </message>
    <message>
        <source>Developer Company:</source>
        <translation>Société de développement :</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervalle :</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Tag :</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanReportForm</name>
    <message>
        <source>%1 Report Form</source>
        <translation>%1 – Formulaire de rapport</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>The report could not be written.
%1</source>
        <translation>Le rapport n’a pas pu être écrit.
%1</translation>
    </message>
    <message>
        <source>Too many fields!</source>
        <translation>Trop de champs !</translation>
    </message>
</context>
<context>
    <name>CorvaneVorlan::VorlanReportFormView</name>
    <message>
        <source>Available fields</source>
        <translation>Champs disponibles</translation>
    </message>
    <message>
        <source>Fields to output in report</source>
        <translation>Champs du rapport</translation>
    </message>
    <message>
        <source>Total_Pages  |</source>
        <translation>Pages_totales  |</translation>
    </message>
    <message>
        <source>   Elapsed_Seconds  |</source>
        <translation>   Secondes_écoulées  |</translation>
    </message>
    <message>
        <source>  Current_Page_Generated  |</source>
        <translation>  Page_courante_générée  |</translation>
    </message>
    <message>
        <source>  Delete_on_Cancel |</source>
        <translation>  Supprimer_si_abandon |</translation>
    </message>
    <message>
        <source> Cancel</source>
        <translation> Abandonner</translation>
    </message>
    <message>
        <source>Mark or select those for report, Shift + Alt toggles all</source>
        <translation>Cochez ou sélectionnez les champs du rapport ; Maj + Alt les inverse tous</translation>
    </message>
    <message>
        <source>You may rearrange fields order with above buttons or Shift + UpArrow|DownArrow</source>
        <translation>Modifiez l&apos;ordre des champs avec les boutons ci-dessus ou Maj + Flèche haut|Flèche bas</translation>
    </message>
    <message>
        <source>%1 focuses the list</source>
        <translation>%1 place le focus dans la liste</translation>
    </message>
    <message>
        <source>send to output list</source>
        <translation>ajouter à la liste du rapport</translation>
    </message>
    <message>
        <source>remove from output list</source>
        <translation>retirer de la liste du rapport</translation>
    </message>
    <message>
        <source>Move selected item up in output list</source>
        <translation>Monter le champ choisi dans la liste du rapport</translation>
    </message>
    <message>
        <source>Move selected item down in output list</source>
        <translation>Descendre le champ choisi dans la liste du rapport</translation>
    </message>
    <message>
        <source>Send to output list</source>
        <translation>Ajouter à la liste du rapport</translation>
    </message>
    <message>
        <source>Remove from output list</source>
        <translation>Retirer de la liste du rapport</translation>
    </message>
    <message>
        <source>Move up in output list</source>
        <translation>Monter dans la liste du rapport</translation>
    </message>
    <message>
        <source>Move down in output list</source>
        <translation>Descendre dans la liste du rapport</translation>
    </message>
    <message>
        <source>page of records</source>
        <translation>page d&apos;enregistrements</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>&amp;Première</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>Pré&amp;cédente</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivante</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>&amp;Dernière</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>&amp;Avancé</translation>
    </message>
    <message>
        <source>set more preferences</source>
        <translation>autres préférences</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Générer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insérer</translation>
    </message>
    <message>
        <source>check to insert date</source>
        <translation>cocher pour insérer la date</translation>
    </message>
    <message>
        <source>Date to insert</source>
        <translation>Date à insérer</translation>
    </message>
    <message>
        <source>select table color</source>
        <translation>choisir la couleur du tableau</translation>
    </message>
    <message>
        <source>Table color</source>
        <translation>Couleur du tableau</translation>
    </message>
    <message>
        <source>Show in &amp;Web Browser</source>
        <translation>Afficher dans le navigateur &amp;Web</translation>
    </message>
    <message>
        <source>Send to &amp;Printer</source>
        <translation>&amp;Envoyer à l&apos;imprimante</translation>
    </message>
    <message>
        <source>Report file name</source>
        <translation>Nom du fichier du rapport</translation>
    </message>
    <message>
        <source>Internet file will be generated in your Reports sub-folder</source>
        <translation>Le fichier Internet sera créé dans votre sous-dossier Reports</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>Enregistrer s&amp;ous</translation>
    </message>
    <message>
        <source>Append to an existing report only if you must</source>
        <translation>N&apos;ajoutez à un rapport existant qu&apos;en cas de besoin</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>C&amp;olor</source>
        <translation>Cou&amp;leur</translation>
    </message>
    <message>
        <source>delete generated report pages on abort</source>
        <translation>supprimer les pages créées en cas d&apos;abandon</translation>
    </message>
    <message>
        <source>abort reporting</source>
        <translation>abandonner le rapport</translation>
    </message>
    <message>
        <source>You may resize column headers to view well</source>
        <translation>Redimensionnez les en-têtes de colonne pour mieux voir</translation>
    </message>
    <message>
        <source>Records of the page</source>
        <translation>Enregistrements de la page</translation>
    </message>
    <message>
        <source>No report: choose at least one field to output.</source>
        <translation>Pas de rapport : choisissez au moins un champ à inclure.</translation>
    </message>
    <message>
        <source>No report: give the report a file name (Save As).</source>
        <translation>Pas de rapport : donnez un nom de fichier au rapport (Enregistrer sous).</translation>
    </message>
</context>
<context>
    <name>FileTypeFilters</name>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Executables</source>
        <translation>Exécutables</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Bibliothèques</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Vidéo</translation>
    </message>
</context>
</TS>
