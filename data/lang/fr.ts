<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_GB">
<context>
    <name>Exception</name>
    <message><source>Exeception</source><translation>Exception</translation></message>
    <message><source>Generic error message</source><translation>Message d&apos;erreur générique</translation></message>
    <message><source>Undefined error message</source><translation>Message d&apos;erreur non défini</translation></message>
    <message><source>Method not implemented</source><translation>Méthode non implémentée</translation></message>
    <message><source>Not implemented method</source><translation>Méthode non implémentée</translation></message>
    <message><source>Method</source><translation>La méthode</translation></message>
    <message><source>not implemented</source><translation>n&apos;est pas implémentée</translation></message>
    <message><source>for class</source><translation>pour la classe</translation></message>
    <message><source>File format error</source><translation>Erreur de format de fichier</translation></message>
    <message><source>Invalid file format</source><translation>Format de fichier invalide</translation></message>
    <message><source>Invalid file</source><translation>Le fichier</translation></message>
    <message><source>format because of</source><translation>a un format invalide à cause de</translation></message>
    <message><source>Invalid file format:</source><translation>Format de fichier invalide :</translation></message>
    <message><source>File write error</source><translation>Erreur d&apos;écriture de fichier</translation></message>
    <message><source>The file was not written</source><translation>Le fichier n&apos;a pas été écrit</translation></message>
    <message><source>Cannot write &apos;%1&apos;: %2</source><translation>Impossible d&apos;écrire &apos;%1&apos; : %2</translation></message>
    <message><source>Clipboard format error</source><translation>Erreur de format du presse-papier</translation></message>
    <message><source>Clipboard format unknown</source><translation>Format du presse-papier inconnu</translation></message>
    <message><source>Invalid clipboard data format:</source><translation>Format de données du presse-papier invalide :</translation></message>
    <message><source>without header</source><translation>sans en-tête</translation></message>
    <message><source>with header</source><translation>avec en-tête</translation></message>
    <message><source>External file dependence is missing</source><translation>Une dépendance à un fichier externe est manquante</translation></message>
    <message><source>&apos;@file&apos; is missing for module @module:
&apos;@path&apos;</source><translation>&apos;@file&apos; est manquant pour le module @module :
&apos;@path&apos;</translation></message>
    <message><source>Exception :</source><translation>Exception :</translation></message>
    <message><source>Exception</source><translation>Exception</translation></message>
</context>
<context>
    <name>Tavelo</name>
    <message><source>Tavelo2</source><translation>Tavelo2</translation></message>
</context>
<context>
    <name>CommonWord</name>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Type</source><translation>Type</translation></message>
    <message><source>Value</source><translation>Valeur</translation></message>
    <message><source>Comment</source><translation>Commentaire</translation></message>
    <message><source>Description</source><translation>Description</translation></message>
    <message><source>Time</source><translation>Temps</translation></message>
    <message><source>Date</source><translation>Date</translation></message>
    <message><source>Reach</source><translation>Bief</translation></message>
    <message><source>Reaches</source><translation>Biefs</translation></message>
    <message><source>Cross-section</source><translation>Section en travers</translation></message>
    <message><source>Main channel</source><translation>Lit mineur</translation></message>
    <message><source>Floodway</source><translation>Lit majeur</translation></message>
    <message><source>Not defined</source><translation>Non défini</translation></message>
    <message><source>Not associated</source><translation>Non associé</translation></message>
</context>
<context>
    <name>Unit</name>
    <message><source>KP (m)</source><translation>PK (m)</translation></message>
    <message><source>Width (m)</source><translation>Largeur (m)</translation></message>
    <message><source>Height (m)</source><translation>Hauteur (m)</translation></message>
    <message><source>Diameter (m)</source><translation>Diamètre (m)</translation></message>
    <message><source>Thickness (m)</source><translation>Épaisseur (m)</translation></message>
    <message><source>Elevation (m)</source><translation>Cote (m)</translation></message>
    <message><source>Water elevation (m)</source><translation>Cote de l&apos;eau (m)</translation></message>
    <message><source>Discharge (m³/s)</source><translation>Débit (m³/s)</translation></message>
    <message><source>Area (hectare)</source><translation>Surface (hectare)</translation></message>
    <message><source>Time (sec)</source><translation>Temps (sec)</translation></message>
    <message><source>Time (DDD:HH:MM:SS)</source><translation>Temps (JJJ:HH:MM:SS)</translation></message>
    <message><source>Date (sec)</source><translation>Date (sec)</translation></message>
    <message><source>Date (ISO format)</source><translation>Date (format ISO)</translation></message>
</context>
<context>
    <name>MainWindow</name>
    <message><source>Please select a reach</source><translation>Veuillez sélectionner un bief</translation></message>
    <message><source>Geometry edition need a reach selected into river network window to work on it</source><translation>L&apos;édition de la géométrie demande un bief sélectionné dans la fenêtre du réseau</translation></message>
    <message><source>Automatic backup: %1</source><translation>Sauvegarde automatique : %1</translation></message>
    <message><source>Study file: %1</source><translation>Fichier de l&apos;étude : %1</translation></message>
    <message><source>Close study</source><translation>Fermer l&apos;étude</translation></message>
    <message><source>Do you want to save the study “%1” before closing it?</source><translation>Voulez-vous enregistrer l&apos;étude « %1 » avant de la fermer ?</translation></message>
    <message><source>Summary</source><translation>Résumé</translation></message>
    <message><source>Checks</source><translation>Vérifications</translation></message>
    <message><source>Open debug window</source><translation>Ouvrir la fenêtre de débogage</translation></message>
    <message><source>Open SQLite debuging tool (&apos;sqlitebrowser&apos;)</source><translation>Ouvrir l&apos;outil de débogage SQLite (&apos;sqlitebrowser&apos;)</translation></message>
    <message><source>Activate this window</source><translation>Activer cette fenêtre</translation></message>
    <message><source>&amp;New study...</source><translation>&amp;Nouvelle étude...</translation></message>
    <message><source>&amp;Open...</source><translation>&amp;Ouvrir...</translation></message>
    <message><source>&amp;Save</source><translation>&amp;Enregistrer</translation></message>
    <message><source>Save &amp;as...</source><translation>Enregistrer &amp;sous...</translation></message>
    <message><source>&amp;Close study</source><translation>&amp;Fermer l&apos;étude</translation></message>
    <message><source>&amp;Preferences...</source><translation>&amp;Préférences...</translation></message>
    <message><source>&amp;Quit</source><translation>&amp;Quitter</translation></message>
    <message><source>Study &amp;properties...</source><translation>&amp;Propriétés de l&apos;étude...</translation></message>
    <message><source>&amp;Network</source><translation>&amp;Réseau</translation></message>
    <message><source>&amp;Geometry</source><translation>&amp;Géométrie</translation></message>
    <message><source>&amp;Boundary conditions</source><translation>&amp;Conditions aux limites</translation></message>
    <message><source>Sediment boundary conditions</source><translation>Conditions aux limites sédimentaires</translation></message>
    <message><source>&amp;Lateral contributions</source><translation>&amp;Apports latéraux</translation></message>
    <message><source>&amp;Friction</source><translation>&amp;Frottements</translation></message>
    <message><source>&amp;Initial conditions</source><translation>Conditions &amp;initiales</translation></message>
    <message><source>&amp;Hydraulic structures</source><translation>&amp;Ouvrages hydrauliques</translation></message>
    <message><source>&amp;Reservoirs</source><translation>Ré&amp;servoirs</translation></message>
    <message><source>&amp;Sediment layers</source><translation>Couches &amp;sédimentaires</translation></message>
    <message><source>Reach sediment layers</source><translation>Couches sédimentaires des biefs</translation></message>
    <message><source>&amp;Numerical parameters</source><translation>Paramètres &amp;numériques</translation></message>
    <message><source>Additional &amp;REP lines</source><translation>Lignes &amp;REP supplémentaires</translation></message>
    <message><source>Additional &amp;files</source><translation>&amp;Fichiers supplémentaires</translation></message>
    <message><source>&amp;Run solver...</source><translation>&amp;Lancer un solveur...</translation></message>
    <message><source>&amp;Last results</source><translation>&amp;Derniers résultats</translation></message>
    <message><source>Open results from &amp;file...</source><translation>Ouvrir des résultats depuis un &amp;fichier...</translation></message>
    <message><source>&amp;User documentation</source><translation>Documentation &amp;utilisateur</translation></message>
    <message><source>&amp;Developer documentation</source><translation>Documentation &amp;développeur</translation></message>
    <message><source>Help on the active &amp;window</source><translation>Aide sur la &amp;fenêtre active</translation></message>
    <message><source>Open the user guide at the section of the active window</source><translation>Ouvrir le guide de l&apos;utilisateur à la section de la fenêtre active</translation></message>
    <message><source>&amp;Edit</source><translation>É&amp;dition</translation></message>
    <message><source>&amp;Undo</source><translation>&amp;Annuler</translation></message>
    <message><source>&amp;Redo</source><translation>&amp;Rétablir</translation></message>
    <message><source>Undo the last change of the active window</source><translation>Annuler la dernière modification de la fenêtre active</translation></message>
    <message><source>Redo the last undone change of the active window</source><translation>Rétablir la dernière modification annulée de la fenêtre active</translation></message>
    <message><source>&amp;Check the study</source><translation>&amp;Vérifier l&apos;étude</translation></message>
    <message><source>Run solver</source><translation>Lancer un solveur</translation></message>
    <message><source>Choose a solver and run the study</source><translation>Choisir un solveur et lancer le calcul de l&apos;étude</translation></message>
    <message><source>Show the results of the last run</source><translation>Afficher les résultats du dernier calcul</translation></message>
    <message><source>Edit the numerical parameters of the solvers</source><translation>Modifier les paramètres numériques des solveurs</translation></message>
    <message><source>Edit the hydraulic structures</source><translation>Modifier les ouvrages hydrauliques</translation></message>
    <message><source>Show the checks of the study</source><translation>Afficher les vérifications de l&apos;étude</translation></message>
    <message><source>&amp;Solver manual</source><translation>Manuel du &amp;solveur</translation></message>
    <message><source>&amp;About Tavelo</source><translation>À &amp;propos de Tavelo</translation></message>
    <message><source>Open</source><translation>Ouvrir</translation></message>
    <message><source>Save</source><translation>Enregistrer</translation></message>
    <message><source>Close</source><translation>Fermer</translation></message>
    <message><source>Network</source><translation>Réseau</translation></message>
    <message><source>Geometry</source><translation>Géométrie</translation></message>
    <message><source>Boundary conditions</source><translation>Conditions aux limites</translation></message>
    <message><source>Lateral contributions</source><translation>Apports latéraux</translation></message>
    <message><source>Friction</source><translation>Frottements</translation></message>
    <message><source>Initial conditions</source><translation>Conditions initiales</translation></message>
    <message><source>Run</source><translation>Lancer</translation></message>
    <message><source>&amp;File</source><translation>&amp;Fichier</translation></message>
    <message><source>&amp;Study</source><translation>É&amp;tude</translation></message>
    <message><source>&amp;Run</source><translation>&amp;Calcul</translation></message>
    <message><source>R&amp;esults</source><translation>R&amp;ésultats</translation></message>
    <message><source>&amp;Windows</source><translation>Fe&amp;nêtres</translation></message>
    <message><source>&amp;Help</source><translation>&amp;Aide</translation></message>
    <message><source>Main tool bar</source><translation>Barre d&apos;outils principale</translation></message>
    <message><source>None</source><translation>Aucun</translation></message>
    <message><source>Last open study</source><translation>Dernière étude ouverte</translation></message>
    <message><source>Do you want to open again the last open study?</source><translation>Voulez-vous rouvrir la dernière étude ouverte ?</translation></message>
    <message><source>Save File</source><translation>Enregistrer le fichier</translation></message>
    <message><source>Quit</source><translation>Quitter</translation></message>
    <message><source>Do you want to save the study “%1” before quitting?</source><translation>Voulez-vous enregistrer l&apos;étude « %1 » avant de quitter ?</translation></message>
    <message><source>No web browser could be started</source><translation>Aucun navigateur web n&apos;a pu être lancé</translation></message>
    <message><source>Open this document with your browser:</source><translation>Ouvrez ce document avec votre navigateur :</translation></message>
    <message><source>Debug</source><translation>Débogage</translation></message>
    <message><source>Debug SQLite</source><translation>Débogage SQLite</translation></message>
    <message><source>Saving...</source><translation>Enregistrement...</translation></message>
    <message><source>Document not found</source><translation>Document introuvable</translation></message>
    <message><source>The study could not be saved</source><translation>L&apos;étude n&apos;a pas pu être enregistrée</translation></message>
    <message><source>No results to show</source><translation>Aucun résultat à afficher</translation></message>
    <message><source>The study has no file: run it to see its results.</source><translation>L&apos;étude n&apos;a pas de fichier : lancez-la pour voir ses résultats.</translation></message>
    <message><source>No solver is configured to read them.</source><translation>Aucun solveur n&apos;est configuré pour les lire.</translation></message>
</context>
<context>
    <name>Window</name>
    <message><source>Tavelo Dummy Window</source><translation>Fenêtre factice de Tavelo</translation></message>
    <message><source>Warning</source><translation>Avertissement</translation></message>
</context>
<context>
    <name>DummyWindow</name>
    <message><source>Tavelo Dummy Window</source><translation>Fenêtre factice de Tavelo</translation></message>
    <message><source>This window is not available yet.</source><translation>Cette fenêtre n&apos;est pas encore disponible.</translation></message>
</context>
<context>
    <name>ExtendedTimeEdit</name>
    <message><source> days</source><translation> jours</translation></message>
</context>
<context>
    <name>Toolbar</name>
    <message><source>Home</source><translation>Accueil</translation></message>
    <message><source>Default view</source><translation>Vue par défaut</translation></message>
    <message><source>Back</source><translation>Précédent</translation></message>
    <message><source>Back to previous view</source><translation>Retour à la vue précédente</translation></message>
    <message><source>Forward</source><translation>Suivant</translation></message>
    <message><source>Return to next view</source><translation>Aller à la vue suivante</translation></message>
    <message><source>Pan</source><translation>Déplacer</translation></message>
    <message><source>Axes panoramic</source><translation>Déplacement des axes</translation></message>
    <message><source>Zoom</source><translation>Zoom</translation></message>
    <message><source>Isometric view</source><translation>Vue isométrique</translation></message>
    <message><source>Isometric view (Shift+W)</source><translation>Vue isométrique (Maj+W)</translation></message>
    <message><source>Global view</source><translation>Vue globale</translation></message>
    <message><source>Auto scale view (Shift+X)</source><translation>Vue ajustée automatiquement (Maj+X)</translation></message>
    <message><source>Save</source><translation>Enregistrer</translation></message>
    <message><source>Save the figure</source><translation>Enregistrer la figure</translation></message>
    <message><source>Error saving file</source><translation>Erreur lors de l&apos;enregistrement du fichier</translation></message>
</context>
<context>
    <name>MainWindow_reach</name>
    <message><source>Select destination file</source><translation>Sélectionner le fichier de destination</translation></message>
</context>
<context>
    <name>MainWindowTabInfo</name>
    <message><source>Network</source><translation>Réseau</translation></message>
    <message><source>Hydraulic data</source><translation>Données hydrauliques</translation></message>
    <message><source>Current reach:</source><translation>Bief courant :</translation></message>
    <message><source>Nodes:</source><translation>Nœuds :</translation></message>
    <message><source>Reaches:</source><translation>Biefs :</translation></message>
    <message><source>Cross-sections:</source><translation>Sections en travers :</translation></message>
    <message><source>Points:</source><translation>Points :</translation></message>
    <message><source>Boundary conditions:</source><translation>Conditions aux limites :</translation></message>
    <message><source>Lateral contributions:</source><translation>Apports latéraux :</translation></message>
    <message><source>Reservoirs:</source><translation>Réservoirs :</translation></message>
    <message><source>Hydraulic structures:</source><translation>Ouvrages hydrauliques :</translation></message>
    <message><source>In grey: disabled or not attached</source><translation>En gris : désactivés ou non rattachés</translation></message>
</context>
<context>
    <name>MainWindowTabCheckers</name>
    <message><source>Checks of the selection:</source><translation>Vérifications de la sélection :</translation></message>
    <message><source>Errors and warnings:</source><translation>Erreurs et avertissements :</translation></message>
</context>
<context>
    <name>Study</name>
    <message><source>Cannot copy the previous file to &apos;%1&apos;: %2</source><translation>Impossible de copier le fichier précédent vers « %1 » : %2</translation></message>
    <message><source>Edit study - %1</source><translation>Modifier l&apos;étude - %1</translation></message>
    <message><source>New study</source><translation>Nouvelle étude</translation></message>
</context>
<context>
    <name>NewStudy</name>
    <message><source>New study</source><translation>Nouvelle étude</translation></message>
    <message><source>Name:</source><translation>Nom :</translation></message>
    <message><source>Time system:</source><translation>Système de temps :</translation></message>
    <message><source>Time</source><translation>Temps</translation></message>
    <message><source>Date</source><translation>Date</translation></message>
    <message><source>Start date:</source><translation>Date de début :</translation></message>
    <message><source>Creation date:</source><translation>Date de création :</translation></message>
    <message><source>Last modification:</source><translation>Dernière modification :</translation></message>
    <message><source>Description (Markdown)</source><translation>Description (Markdown)</translation></message>
    <message><source>What the study is for: the river, the stretch, the question it answers.</source><translation>Objet de l&apos;étude : la rivière, le tronçon, la question à laquelle elle répond.</translation></message>
    <message><source>Data</source><translation>Données</translation></message>
    <message><source>- Geometry: the survey and its date</source><translation>- Géométrie : le levé et sa date</translation></message>
    <message><source>- Hydrology: the floods and where they come from</source><translation>- Hydrologie : les crues et leur origine</translation></message>
    <message><source>- Calibration: the observed levels</source><translation>- Calage : les niveaux observés</translation></message>
    <message><source>Log</source><translation>Historique</translation></message>
    <message><source>study created</source><translation>création de l&apos;étude</translation></message>
    <message><source>Author</source><translation>Auteur</translation></message>
</context>
<context>
    <name>Configure</name>
    <message><source>Configure</source><translation>Configurer</translation></message>
    <message><source>Edit solver</source><translation>Modifier le solveur</translation></message>
    <message><source>Add a new solver</source><translation>Ajouter un nouveau solveur</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Type</source><translation>Type</translation></message>
    <message><source>Description</source><translation>Description</translation></message>
    <message><source>Main channel</source><translation>Lit mineur</translation></message>
    <message><source>Floodway</source><translation>Lit moyen</translation></message>
    <message><source>Comment</source><translation>Commentaire</translation></message>
    <message><source>System</source><translation>Système</translation></message>
    <message><source>English</source><translation>Anglais</translation></message>
    <message><source>French</source><translation>Français</translation></message>
    <message><source>A solver need a name</source><translation>Un solveur doit avoir un nom</translation></message>
    <message><source>Please give a name to your solver</source><translation>Veuillez donner un nom à votre solveur</translation></message>
</context>
<context>
    <name>ConfigureDialog</name>
    <message><source>Configure</source><translation>Configurer</translation></message>
    <message><source>General</source><translation>Général</translation></message>
    <message><source>Solvers</source><translation>Solveurs</translation></message>
    <message><source>Stricklers</source><translation>Stricklers</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Edit</source><translation>Modifier</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Automatic backup:</source><translation>Sauvegarde automatique :</translation></message>
    <message><source>Enabled</source><translation>Activée</translation></message>
    <message><source>Backup period:</source><translation>Période de sauvegarde :</translation></message>
    <message><source>Editor command:</source><translation>Commande de l&apos;éditeur :</translation></message>
    <message><source>@file is replaced by the file to edit</source><translation>@file est remplacé par le fichier à modifier</translation></message>
    <message><source>Language:</source><translation>Langue :</translation></message>
    <message><source>The language applies at the next start.</source><translation>La langue s&apos;applique au prochain démarrage.</translation></message>
</context>
<context>
    <name>ConfigureAddSolverDialog</name>
    <message><source>Add a new solver</source><translation>Ajouter un nouveau solveur</translation></message>
    <message><source>Type:</source><translation>Type :</translation></message>
    <message><source>Name:</source><translation>Nom :</translation></message>
    <message><source>Description:</source><translation>Description :</translation></message>
    <message><source>Input formatter</source><translation>Formateur d&apos;entrée</translation></message>
    <message><source>Solver</source><translation>Solveur</translation></message>
    <message><source>Output formatter</source><translation>Formateur de sortie</translation></message>
    <message><source>Path:</source><translation>Chemin :</translation></message>
    <message><source>Command:</source><translation>Commande :</translation></message>
    <message><source>Browse...</source><translation>Parcourir...</translation></message>
    <message><source>Placeholders: @install_dir, @path, @input, @output, @dir, @args</source><translation>Variables : @install_dir, @path, @input, @output, @dir, @args</translation></message>
</context>
<context>
    <name>About</name>
    <message><source>About</source><translation>À propos</translation></message>
    <message><source>unknown</source><translation>inconnue</translation></message>
    <message><source>Contributors: </source><translation>Contributeurs : </translation></message>
</context>
<context>
    <name>about</name>
    <message><source>About</source><translation>À propos</translation></message>
    <message><source>One-dimensional river hydraulic studies</source><translation>Études hydrauliques fluviales unidimensionnelles</translation></message>
    <message><source>Version: @version</source><translation>Version : @version</translation></message>
    <message><source>This program comes with ABSOLUTELY NO WARRANTY. It is free software under the GNU General Public License, version 3 or later.</source><translation>Ce programme est fourni SANS AUCUNE GARANTIE. C&apos;est un logiciel libre sous la licence publique générale GNU, version 3 ou ultérieure.</translation></message>
</context>
<context>
    <name>Debug</name>
    <message><source>Debug REPL</source><translation>Console de débogage</translation></message>
</context>
<context>
    <name>DebugRepl</name>
    <message><source>Debug REPL</source><translation>Console de débogage</translation></message>
    <message><source>Run</source><translation>Exécuter</translation></message>
</context>
<context>
    <name>Network</name>
    <message><source>River network</source><translation>Réseau hydrographique</translation></message>
    <message><source>Add node</source><translation>Ajouter un nœud</translation></message>
    <message><source>Delete the node</source><translation>Supprimer le nœud</translation></message>
    <message><source>Edit node reservoir</source><translation>Modifier le réservoir du nœud</translation></message>
    <message><source>Add node reservoir</source><translation>Ajouter un réservoir au nœud</translation></message>
    <message><source>Delete node reservoir</source><translation>Supprimer le réservoir du nœud</translation></message>
    <message><source>Delete the reach</source><translation>Supprimer le bief</translation></message>
    <message><source>Enable the reach</source><translation>Activer le bief</translation></message>
    <message><source>Disable the reach</source><translation>Désactiver le bief</translation></message>
    <message><source>Reverse the reach orientation</source><translation>Inverser le sens du bief</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Type</source><translation>Type</translation></message>
    <message><source>Source node</source><translation>Nœud amont</translation></message>
    <message><source>Destination node</source><translation>Nœud aval</translation></message>
    <message><source>disable</source><translation>désactivé</translation></message>
    <message><source>upstream</source><translation>amont</translation></message>
    <message><source>downstream</source><translation>aval</translation></message>
    <message><source>internal</source><translation>intérieur</translation></message>
    <message><source>Nodes</source><translation>Nœuds</translation></message>
    <message><source>Reaches</source><translation>Biefs</translation></message>
    <message><source>Tools</source><translation>Outils</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add nodes (click on the canvas) and reaches (click a node, then another)</source><translation>Ajouter des nœuds (clic sur le dessin) et des biefs (clic sur un nœud, puis sur un autre)</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the node or reach you click</source><translation>Supprimer le nœud ou le bief cliqué</translation></message>
    <message><source>the network has no node named “%1”</source><translation>le réseau n&apos;a aucun nœud nommé « %1 »</translation></message>
    <message><source>a reach cannot start and end at one node</source><translation>un bief ne peut pas commencer et finir au même nœud</translation></message>
    <message><source>a reach between these nodes exists already</source><translation>un bief relie déjà ces nœuds</translation></message>
</context>
<context>
    <name>CheckList</name>
    <message><source>Ok: %1</source><translation>Ok : %1</translation></message>
    <message><source>Warning: %1</source><translation>Avertissement : %1</translation></message>
    <message><source>Error: %1</source><translation>Erreur : %1</translation></message>
    <message><source>Check list</source><translation>Liste de vérifications</translation></message>
    <message><source>Check list - %1</source><translation>Liste de vérifications - %1</translation></message>
    <message><source>Starting ...</source><translation>Démarrage ...</translation></message>
    <message><source>Finish</source><translation>Terminé</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Status</source><translation>État</translation></message>
    <message><source>Retry</source><translation>Réessayer</translation></message>
    <message><source>Cancel</source><translation>Annuler</translation></message>
    <message><source>Continue</source><translation>Continuer</translation></message>
</context>
<context>
    <name>Checker</name>
    <message><source>Study boundary condition checker</source><translation>Vérification des conditions aux limites de l&apos;étude</translation></message>
    <message><source>Check that every boundary condition is attached to a node and holds a usable table</source><translation>Vérifie que chaque condition aux limites est attachée à un nœud et porte un tableau utilisable</translation></message>
    <message><source>Boundary condition %1 is attached to no node, so it is ignored: attach it to a node in the boundary condition editor, or delete it</source><translation>La condition aux limites %1 n&apos;est attachée à aucun nœud, elle est donc ignorée : attachez-la à un nœud dans l&apos;éditeur de conditions aux limites, ou supprimez-la</translation></message>
    <message><source>Boundary condition %1 is attached to node %2, which no enabled reach touches, so it is ignored: attach it to another node in the boundary condition editor, or enable a reach there</source><translation>La condition aux limites %1 est attachée au nœud %2, qu&apos;aucun bief actif ne touche, elle est donc ignorée : attachez-la à un autre nœud dans l&apos;éditeur de conditions aux limites, ou activez un bief à cet endroit</translation></message>
    <message><source>Boundary condition %1 at node %2 has no rows: give it at least two rows in the boundary condition editor</source><translation>La condition aux limites %1 au nœud %2 n&apos;a aucune ligne : donnez-lui au moins deux lignes dans l&apos;éditeur de conditions aux limites</translation></message>
    <message><source>Boundary condition %1 at node %2 has a single row, so its value holds for the whole run: give it at least two rows in the boundary condition editor</source><translation>La condition aux limites %1 au nœud %2 n&apos;a qu&apos;une ligne, sa valeur vaut donc pour tout le calcul : donnez-lui au moins deux lignes dans l&apos;éditeur de conditions aux limites</translation></message>
    <message><source>Boundary condition %1 at node %2: the time of row %3 comes before that of row %4: sort or correct the rows in the boundary condition editor</source><translation>Condition aux limites %1 au nœud %2 : le temps de la ligne %3 précède celui de la ligne %4 : triez ou corrigez les lignes dans l&apos;éditeur de conditions aux limites</translation></message>
    <message><source>Boundary condition %1 at node %2 is a rating curve whose discharge falls from %3 to %4 as the level rises from %5 to %6: correct its rows in the boundary condition editor</source><translation>La condition aux limites %1 au nœud %2 est une courbe de tarage dont le débit baisse de %3 à %4 quand la cote monte de %5 à %6 : corrigez ses lignes dans l&apos;éditeur de conditions aux limites</translation></message>
    <message><source>Study friction checker</source><translation>Vérification des frottements de l&apos;étude</translation></message>
    <message><source>Check that friction zones cover every reach with Strickler coefficients above 0</source><translation>Vérifie que des zones de frottement couvrent chaque bief avec des coefficients de Strickler supérieurs à 0</translation></message>
    <message><source>Reach %1, friction zone %2 uses the Strickler coefficients %3 (%4, %5), which must be above 0: correct them in the Strickler editor</source><translation>Bief %1, la zone de frottement %2 utilise les coefficients de Strickler %3 (%4, %5), qui doivent être supérieurs à 0 : corrigez-les dans l&apos;éditeur de Stricklers</translation></message>
    <message><source>Reach %1: the cross-section at KP %2 lies in no friction zone with Strickler coefficients, so its friction is not given: add or widen a friction zone in the friction editor</source><translation>Bief %1 : la section en travers au PK %2 n&apos;est dans aucune zone de frottement munie de coefficients de Strickler, son frottement n&apos;est donc pas donné : ajoutez ou élargissez une zone de frottement dans l&apos;éditeur de frottements</translation></message>
    <message><source>Reach %1: %3 cross-sections, the first at KP %2, lie in no friction zone with Strickler coefficients, so their friction is not given: add or widen a friction zone in the friction editor</source><translation>Bief %1 : %3 sections en travers, la première au PK %2, ne sont dans aucune zone de frottement munie de coefficients de Strickler, leur frottement n&apos;est donc pas donné : ajoutez ou élargissez une zone de frottement dans l&apos;éditeur de frottements</translation></message>
    <message><source>Study initial conditions checker</source><translation>Vérification des conditions initiales de l&apos;étude</translation></message>
    <message><source>Check that the initial conditions lie on their reach with depths of 0 or more</source><translation>Vérifie que les conditions initiales sont sur leur bief avec des hauteurs d&apos;eau de 0 ou plus</translation></message>
    <message><source>Reach %1, initial condition row %2 (KP %3) has a depth of %4 m, below 0: correct the depth in the initial conditions editor</source><translation>Bief %1, la ligne %2 des conditions initiales (PK %3) a une hauteur d&apos;eau de %4 m, inférieure à 0 : corrigez la hauteur dans l&apos;éditeur de conditions initiales</translation></message>
    <message><source>Reach %1, initial condition row %2 is at KP %3, outside the reach (KP %4 to %5), so it is ignored: correct its KP in the initial conditions editor</source><translation>Bief %1, la ligne %2 des conditions initiales est au PK %3, hors du bief (PK %4 à %5), elle est donc ignorée : corrigez son PK dans l&apos;éditeur de conditions initiales</translation></message>
    <message><source>Study hydraulic structures checker</source><translation>Vérification des ouvrages hydrauliques de l&apos;étude</translation></message>
    <message><source>Check that every hydraulic structure lies on its reach with its crest above the bed</source><translation>Vérifie que chaque ouvrage hydraulique est sur son bief avec sa crête au-dessus du fond</translation></message>
    <message><source>Hydraulic structure %1 is at KP %2, outside reach %3 (KP %4 to %5): correct its KP in the hydraulic structures editor</source><translation>L&apos;ouvrage hydraulique %1 est au PK %2, hors du bief %3 (PK %4 à %5) : corrigez son PK dans l&apos;éditeur d&apos;ouvrages hydrauliques</translation></message>
    <message><source>Hydraulic structure %1, part %2 has its crest at %3 m, below the bed of reach %4 there (%5 m): raise the crest in the hydraulic structures editor</source><translation>Ouvrage hydraulique %1, l&apos;ouvrage élémentaire %2 a sa crête à %3 m, sous le fond du bief %4 à cet endroit (%5 m) : relevez la crête dans l&apos;éditeur d&apos;ouvrages hydrauliques</translation></message>
    <message><source>Orva boundary condition checker</source><translation>Vérification Orva des conditions aux limites</translation></message>
    <message><source>Check that every boundary condition stands at a node where the solver uses it, and that every upstream node and outlet has its condition</source><translation>Vérifie que chaque condition aux limites est à un nœud où le solveur l&apos;utilise, et que chaque nœud amont et chaque exutoire a sa condition</translation></message>
    <message><source>Boundary condition %1 (%2) is attached to node %3, an outlet where no reach starts, so the solver ignores it: a hydrograph enters the network only where a reach starts; attach it to an upstream or internal node in the boundary condition editor</source><translation>La condition aux limites %1 (%2) est attachée au nœud %3, un exutoire d&apos;où ne part aucun bief, le solveur l&apos;ignore donc : un hydrogramme n&apos;entre dans le réseau que là où part un bief ; attachez-la à un nœud amont ou intérieur dans l&apos;éditeur de conditions aux limites</translation></message>
    <message><source>Boundary condition %1 (%2) is attached to node %3, which is not an outlet, so the solver ignores it and computes the outlet with normal depth instead: a level or a rating curve applies only where the water leaves the network; attach it to an outlet node in the boundary condition editor</source><translation>La condition aux limites %1 (%2) est attachée au nœud %3, qui n&apos;est pas un exutoire, le solveur l&apos;ignore donc et calcule l&apos;exutoire en hauteur normale à la place : une cote ou une courbe de tarage ne s&apos;applique que là où l&apos;eau quitte le réseau ; attachez-la à un nœud exutoire dans l&apos;éditeur de conditions aux limites</translation></message>
    <message><source>Upstream node %1 has no hydrograph, so no discharge enters reach %2 there: attach a Q(t) condition to the node in the boundary condition editor</source><translation>Le nœud amont %1 n&apos;a pas d&apos;hydrogramme, aucun débit n&apos;entre donc dans le bief %2 à cet endroit : attachez une condition Q(t) au nœud dans l&apos;éditeur de conditions aux limites</translation></message>
    <message><source>Outlet node %1 has no level and no rating curve, and the bed of reach %2 does not fall towards it, so the solver cannot use normal depth there and falls back on critical depth: attach a Z(t) or Q(Z) condition to the node in the boundary condition editor</source><translation>Le nœud exutoire %1 n&apos;a ni cote ni courbe de tarage, et le fond du bief %2 ne descend pas vers lui, le solveur ne peut donc pas y utiliser la hauteur normale et se rabat sur la hauteur critique : attachez une condition Z(t) ou Q(Z) au nœud dans l&apos;éditeur de conditions aux limites</translation></message>
    <message><source>Solver parameters checker</source><translation>Vérification des paramètres du solveur</translation></message>
    <message><source>Check that the times of the solver parameters can be read and that the final time does not come before the initial time</source><translation>Vérifie que les temps des paramètres du solveur se lisent et que le temps final ne précède pas le temps initial</translation></message>
    <message><source>Solver parameter %1 of %2 is %3, which is not a duration: type it as DDD:HH:MM:SS in the solver parameters window</source><translation>Le paramètre %1 de %2 vaut %3, qui n&apos;est pas une durée : saisissez-le sous la forme JJJ:HH:MM:SS dans la fenêtre des paramètres du solveur</translation></message>
    <message><source>Solver parameter %1 of %2 is %3, which is not one of its choices: choose one in the solver parameters window</source><translation>Le paramètre %1 de %2 vaut %3, qui n&apos;est pas l&apos;un de ses choix : choisissez-en un dans la fenêtre des paramètres du solveur</translation></message>
    <message><source>Solver parameter %1 of %2 is %3, which is not a number of seconds: correct it in the solver parameters window</source><translation>Le paramètre %1 de %2 vaut %3, qui n&apos;est pas un nombre de secondes : corrigez-le dans la fenêtre des paramètres du solveur</translation></message>
    <message><source>The final time %1 of %2 comes before its initial time %3: correct them in the solver parameters window</source><translation>Le temps final %1 de %2 précède son temps initial %3 : corrigez-les dans la fenêtre des paramètres du solveur</translation></message>
    <message><source>“%1”</source><translation>« %1 »</translation></message>
    <message><source>%1: %2</source><translation>%1 : %2</translation></message>
    <message><source>Not checked yet</source><translation>Pas encore vérifié</translation></message>
    <message><source>No problem found</source><translation>Aucun problème trouvé</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>WARNING</source><translation>AVERTISSEMENT</translation></message>
    <message><source>ERROR</source><translation>ERREUR</translation></message>
    <message><source>UNKNOWN</source><translation>INCONNU</translation></message>
    <message><source>The study file cannot be read: save the study, then run the checks again</source><translation>Le fichier de l&apos;étude ne peut pas être lu : enregistrez l&apos;étude, puis relancez les vérifications</translation></message>
    <message><source>The study has no river network: draw one in the network editor</source><translation>L&apos;étude n&apos;a pas de réseau hydrographique : dessinez-en un dans l&apos;éditeur de réseau</translation></message>
    <message><source>The network has no enabled reach: add a reach in the network editor, or enable one</source><translation>Le réseau n&apos;a aucun bief actif : ajoutez un bief dans l&apos;éditeur de réseau, ou activez-en un</translation></message>
    <message><source>Reach %1 has guide lines missing on some cross-sections (%2): name these points on every cross-section of the reach, or on none, in the geometry editor</source><translation>Le bief %1 a des lignes directrices absentes de certaines sections en travers (%2) : nommez ces points sur toutes les sections en travers du bief, ou sur aucune, dans l&apos;éditeur de géométrie</translation></message>
    <message><source>The guide lines of reach %1 cannot be computed: check the named points of its cross-sections in the geometry editor</source><translation>Les lignes directrices du bief %1 ne peuvent pas être calculées : vérifiez les points nommés de ses sections en travers dans l&apos;éditeur de géométrie</translation></message>
    <message><source>Reach %1: the cross-section at KP %2 lacks the bank points named “rg” and “rd”: name them in the cross-section editor</source><translation>Bief %1 : la section en travers au PK %2 n&apos;a pas les points de berge nommés « rg » et « rd » : nommez-les dans l&apos;éditeur de section en travers</translation></message>
    <message><source>Reach %1: %3 cross-sections, the first at KP %2, lack the bank points named “rg” and “rd”: name them in the cross-section editor</source><translation>Bief %1 : %3 sections en travers, la première au PK %2, n&apos;ont pas les points de berge nommés « rg » et « rd » : nommez-les dans l&apos;éditeur de section en travers</translation></message>
    <message><source>Reach %1 does not have the same guide lines as reach %2: give the cross-sections of every reach the same named points in the geometry editor</source><translation>Le bief %1 n&apos;a pas les mêmes lignes directrices que le bief %2 : donnez les mêmes points nommés aux sections en travers de tous les biefs dans l&apos;éditeur de géométrie</translation></message>
    <message><source>Reach %1 has fewer than two cross-sections: import an ST file or add cross-sections in the geometry editor</source><translation>Le bief %1 a moins de deux sections en travers : importez un fichier ST ou ajoutez des sections en travers dans l&apos;éditeur de géométrie</translation></message>
    <message><source>Reaches %1 have fewer than two cross-sections each: import an ST file or add cross-sections in the geometry editor</source><translation>Les biefs %1 ont chacun moins de deux sections en travers : importez un fichier ST ou ajoutez des sections en travers dans l&apos;éditeur de géométrie</translation></message>
    <message><source>The network has no upstream node, every node receives a reach: reverse or disable a reach in the network editor so that the river has a source</source><translation>Le réseau n&apos;a pas de nœud amont, chaque nœud reçoit un bief : inversez ou désactivez un bief dans l&apos;éditeur de réseau pour que la rivière ait une source</translation></message>
    <message><source>Reach %1 is not connected to the rest of the network: connect it in the network editor, or disable it</source><translation>Le bief %1 n&apos;est pas relié au reste du réseau : reliez-le dans l&apos;éditeur de réseau, ou désactivez-le</translation></message>
    <message><source>The network has a loop through node %1: reverse or disable one of its reaches in the network editor so that water flows downstream only</source><translation>Le réseau a une boucle passant par le nœud %1 : inversez ou désactivez un de ses biefs dans l&apos;éditeur de réseau pour que l&apos;eau ne s&apos;écoule que vers l&apos;aval</translation></message>
    <message><source>Type</source><translation>Type</translation></message>
    <message><source>Study</source><translation>Étude</translation></message>
    <message><source>Study network reach checker</source><translation>Vérification des biefs du réseau de l&apos;étude</translation></message>
    <message><source>Check if exists at least one reach for study</source><translation>Vérifie que l&apos;étude a au moins un bief</translation></message>
    <message><source>Orva network graph connectivity checker</source><translation>Vérification de la connexité du graphe du réseau Orva</translation></message>
    <message><source>Orva network graph cycle checker</source><translation>Vérification des cycles du graphe du réseau Orva</translation></message>
    <message><source>Check if the network graph is valid</source><translation>Vérifie que le graphe du réseau est valide</translation></message>
    <message><source>Study geometry checker</source><translation>Vérification de la géométrie de l&apos;étude</translation></message>
    <message><source>Check if exists geometry for each reach of study</source><translation>Vérifie que chaque bief de l&apos;étude a une géométrie</translation></message>
    <message><source>Orva geometry guide line checker</source><translation>Vérification Orva des lignes directrices</translation></message>
    <message><source>Reach %1, cross-section %2 has a coordinate or a KP that is no number: correct it in the geometry editor</source><translation>La section en travers %2 du bief %1 a une coordonnée ou un PK qui n&apos;est pas un nombre : corrigez-la dans l&apos;éditeur de géométrie</translation></message>
    <message><source>Reach %1, cross-section %2 (KP %3) is out of the order of the KPs after cross-section %4 (KP %5): sort or correct the reach&apos;s cross-sections in the geometry editor</source><translation>La section en travers %2 (PK %3) du bief %1 sort de l&apos;ordre des PK après la section en travers %4 (PK %5) : triez ou corrigez les sections en travers du bief dans l&apos;éditeur de géométrie</translation></message>
    <message><source>Check if exists geometry guide line is correctly defined for each reaches of the study</source><translation>Vérifie que les lignes directrices de la géométrie sont correctement définies pour chaque bief de l&apos;étude</translation></message>
    <message><source>Study sediment layers checker</source><translation>Vérification des couches sédimentaires de l&apos;étude</translation></message>
    <message><source>Check that the sediment layers of the cross-sections have a thickness and a grain size</source><translation>Vérifie que les couches sédimentaires des sections en travers ont une épaisseur et une granulométrie</translation></message>
    <message><source>Sediment layer set %1 (used by reach %2 at KP %3), layer %4</source><translation>Jeu de couches sédimentaires %1 (utilisé par le bief %2 au PK %3), couche %4</translation></message>
    <message><source>%1 is %2 m thick, below 0, which the solver refuses: correct it in the sediment layers editor</source><translation>%1 a une épaisseur de %2 m, sous 0, que le solveur refuse : corrigez-la dans l&apos;éditeur des couches sédimentaires</translation></message>
    <message><source>%1 has a d50 of %2 m, and the solver needs a grain size above 0: give it in the sediment layers editor</source><translation>%1 a un d50 de %2 m, et le solveur demande une granulométrie au-dessus de 0 : donnez-la dans l&apos;éditeur des couches sédimentaires</translation></message>
</context>
<context>
    <name>Reservoir</name>
    <message><source>Reservoir</source><translation>Réservoir</translation></message>
    <message><source>Node</source><translation>Nœud</translation></message>
    <message><source>Edit Reservoir</source><translation>Modifier le réservoir</translation></message>
    <message><source>Reservoir tool bar</source><translation>Barre d&apos;outils du réservoir</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new row</source><translation>Ajouter une ligne</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected rows</source><translation>Supprimer les lignes sélectionnées</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Sort the rows by ascending elevation</source><translation>Trier les lignes par cote croissante</translation></message>
</context>
<context>
    <name>ReservoirList</name>
    <message><source>Reservoirs tool bar</source><translation>Barre d&apos;outils des réservoirs</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new reservoir</source><translation>Ajouter un réservoir</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected reservoirs</source><translation>Supprimer les réservoirs sélectionnés</translation></message>
    <message><source>Edit</source><translation>Modifier</translation></message>
    <message><source>Edit the elevation and area table of the selected reservoirs</source><translation>Modifier la table cote-surface des réservoirs sélectionnés</translation></message>
</context>
<context>
    <name>AdditionalFiles</name>
    <message><source>Additional files</source><translation>Fichiers supplémentaires</translation></message>
    <message><source>Edit additional file</source><translation>Modifier le fichier supplémentaire</translation></message>
    <message><source> (disabled)</source><translation> (désactivé)</translation></message>
</context>
<context>
    <name>AdditionalFileList</name>
    <message><source>Additional files</source><translation>Fichiers supplémentaires</translation></message>
    <message><source>Tools</source><translation>Outils</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new file</source><translation>Ajouter un nouveau fichier</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected file</source><translation>Supprimer le fichier sélectionné</translation></message>
    <message><source>Edit</source><translation>Modifier</translation></message>
    <message><source>Edit the selected files</source><translation>Modifier les fichiers sélectionnés</translation></message>
</context>
<context>
    <name>AdditionalFile</name>
    <message><source>Edit additional file</source><translation>Modifier le fichier supplémentaire</translation></message>
    <message><source>Enabled</source><translation>Actif</translation></message>
    <message><source>Name:</source><translation>Nom :</translation></message>
    <message><source>Path:</source><translation>Chemin :</translation></message>
    <message><source>Path relative to the solver&apos;s working directory</source><translation>Chemin relatif au répertoire de travail du solveur</translation></message>
    <message><source>&quot;@version&quot; and &quot;@date&quot; are replaced at each export</source><translation>« @version » et « @date » sont remplacés à chaque export</translation></message>
    <message><source>Cancel</source><translation>Annuler</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
</context>
<context>
    <name>REPLines</name>
    <message><source>Orva REP lines</source><translation>Lignes REP d&apos;Orva</translation></message>
    <message><source>Edit Orva REP lines</source><translation>Modifier les lignes REP d&apos;Orva</translation></message>
    <message><source> (disabled)</source><translation> (désactivée)</translation></message>
</context>
<context>
    <name>REPLineList</name>
    <message><source>Orva REP lines</source><translation>Lignes REP d&apos;Orva</translation></message>
    <message><source>Tools</source><translation>Outils</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new line</source><translation>Ajouter une nouvelle ligne</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected line</source><translation>Supprimer la ligne sélectionnée</translation></message>
    <message><source>Edit</source><translation>Modifier</translation></message>
    <message><source>Edit the selected lines</source><translation>Modifier les lignes sélectionnées</translation></message>
</context>
<context>
    <name>REPLineDialog</name>
    <message><source>Edit Orva REP lines</source><translation>Modifier les lignes REP d&apos;Orva</translation></message>
    <message><source>Enabled</source><translation>Active</translation></message>
    <message><source>Name:</source><translation>Nom :</translation></message>
    <message><source>Line:</source><translation>Ligne :</translation></message>
    <message><source>Appended as it is to the end of the REP file</source><translation>Ajoutée telle quelle à la fin du fichier REP</translation></message>
</context>
<context>
    <name>SolverParameters</name>
    <message><source>“%1” is not a duration: type days, hours, minutes and seconds as DDD:HH:MM:SS, such as 000:01:30:00 for an hour and a half</source><translation>« %1 » n&apos;est pas une durée : saisissez les jours, heures, minutes et secondes sous la forme JJJ:HH:MM:SS, par exemple 000:01:30:00 pour une heure et demie</translation></message>
    <message><source>“%1” is not a number of seconds: type a number, such as 300.0</source><translation>« %1 » n&apos;est pas un nombre de secondes : saisissez un nombre, par exemple 300.0</translation></message>
    <message><source>Solver parameters</source><translation>Paramètres du solveur</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Value</source><translation>Valeur</translation></message>
    <message><source>Yes</source><translation>Oui</translation></message>
    <message><source>No</source><translation>Non</translation></message>
    <message><source>Y</source><translation>O</translation></message>
    <message><source>N</source><translation>N</translation></message>
    <message><source>Initial time (ddd:hh:mm:ss)</source><translation>Temps initial (jjj:hh:mm:ss)</translation></message>
    <message><source>Final time (ddd:hh:mm:ss)</source><translation>Temps final (jjj:hh:mm:ss)</translation></message>
    <message><source>Computation</source><translation>Calcul</translation></message>
    <message><source>Unsteady</source><translation>Transitoire</translation></message>
    <message><source>Steady profiles</source><translation>Lignes d&apos;eau permanentes</translation></message>
    <message><source>“%1” is not one of the choices: %2</source><translation>« %1 » n&apos;est pas l&apos;un des choix : %2</translation></message>
    <message><source>Choose “Steady profiles” in the row “Computation” instead of typing %1 among the arguments</source><translation>Choisissez « Lignes d&apos;eau permanentes » à la ligne « Calcul » au lieu de saisir %1 parmi les arguments</translation></message>
    <message><source>Timestep (second)</source><translation>Pas de temps (seconde)</translation></message>
    <message><source>Command line arguments</source><translation>Arguments de la ligne de commande</translation></message>
    <message><source>Minimum timestep (second)</source><translation>Pas de temps minimal (seconde)</translation></message>
    <message><source>Time step of writing on .TRA</source><translation>Pas de temps d&apos;écriture du .TRA</translation></message>
    <message><source>Time step of writing on .BIN</source><translation>Pas de temps d&apos;écriture du .BIN</translation></message>
    <message><source>Implicitation parameter</source><translation>Coefficient d&apos;implicitation</translation></message>
    <message><source>Continuity discretization type (S/L)</source><translation>Type de discrétisation de la continuité (S/L)</translation></message>
    <message><source>QSJ discretization (A/B)</source><translation>Discrétisation QSJ (A/B)</translation></message>
    <message><source>Stop criterion iterations (G/A/R)</source><translation>Critère d&apos;arrêt des itérations (G/A/R)</translation></message>
    <message><source>Iteration type</source><translation>Type d&apos;itération</translation></message>
    <message><source>Smoothing coefficient</source><translation>Coefficient de lissage</translation></message>
    <message><source>Maximum accepted CFL number</source><translation>Nombre de CFL maximal accepté</translation></message>
    <message><source>Minimum water height (meter)</source><translation>Hauteur d&apos;eau minimale (mètre)</translation></message>
    <message><source>Maximum number of iterations (&lt; 100)</source><translation>Nombre maximal d&apos;itérations (&lt; 100)</translation></message>
    <message><source>Timestep reduction factor</source><translation>Facteur de réduction du pas de temps</translation></message>
    <message><source>Reduction precision factor of Z</source><translation>Facteur de réduction de la précision sur Z</translation></message>
    <message><source>Reduction precision factor of Q</source><translation>Facteur de réduction de la précision sur Q</translation></message>
    <message><source>Reduction precision factor of residue</source><translation>Facteur de réduction de la précision sur le résidu</translation></message>
    <message><source>Number of iteration at maximum precision</source><translation>Nombre d&apos;itérations à la précision maximale</translation></message>
    <message><source>Number of iteration before switch</source><translation>Nombre d&apos;itérations avant basculement</translation></message>
    <message><source>Maximum accepted Froude number</source><translation>Nombre de Froude maximal accepté</translation></message>
    <message><source>Diffluence node height balance</source><translation>Équilibre des cotes aux nœuds de diffluence</translation></message>
    <message><source>Compute reach volume balance (Y/N)</source><translation>Calculer le bilan de volume des biefs (O/N)</translation></message>
    <message><source>Maximum reach volume balance</source><translation>Écart maximal du bilan de volume des biefs</translation></message>
    <message><source>Minimum reach volume to check</source><translation>Volume minimal de bief à vérifier</translation></message>
    <message><source>Use Orva internal initialization (Y/N)</source><translation>Utiliser l&apos;initialisation interne d&apos;Orva (O/N)</translation></message>
    <message><source>Sediment density</source><translation>Masse volumique des sédiments</translation></message>
    <message><source>Sediment rest angle</source><translation>Angle de repos des sédiments</translation></message>
    <message><source>Sediment porosity</source><translation>Porosité des sédiments</translation></message>
    <message><source>Han distance</source><translation>Distance de Han</translation></message>
    <message><source>D50 changing distance</source><translation>Distance de chargement du D50</translation></message>
    <message><source>Sigma changing distance</source><translation>Distance de chargement de sigma</translation></message>
    <message><source>Geometry modification method</source><translation>Méthode de modification de la géométrie</translation></message>
    <message><source>Critic shields</source><translation>Shields critique</translation></message>
    <message><source>Shields correction</source><translation>Correction de Shields</translation></message>
    <message><source>Solid capacity</source><translation>Capacité solide</translation></message>
    <message><source>Bed load time step</source><translation>Pas de temps du charriage</translation></message>
    <message><source>Multiplicator factor</source><translation>Facteur multiplicateur</translation></message>
</context>
<context>
    <name>InitialCondition</name>
    <message><source>Initial condition</source><translation>Condition initiale</translation></message>
    <message><source>Discharge</source><translation>Débit</translation></message>
    <message><source>Height</source><translation>Hauteur</translation></message>
    <message><source>KP (m)</source><translation>PK (m)</translation></message>
    <message><source>Elevation (m)</source><translation>Cote (m)</translation></message>
    <message><source>Discharge (m³/s)</source><translation>Débit (m³/s)</translation></message>
    <message><source>Height (m)</source><translation>Hauteur (m)</translation></message>
    <message><source>Bed</source><translation>Fond</translation></message>
    <message><source>Water line</source><translation>Ligne d&apos;eau</translation></message>
    <message><source>The rows are unchanged.</source><translation>Les lignes du tableau sont inchangées.</translation></message>
    <message><source>Initial conditions not generated: %1</source><translation>Conditions initiales non générées : %1</translation></message>
    <message><source>the reach has no cross-section</source><translation>le bief n&apos;a aucune section en travers</translation></message>
    <message><source>the cross-section at KP %1 has no point</source><translation>la section en travers au PK %1 n&apos;a aucun point</translation></message>
    <message><source>no reach</source><translation>aucun bief</translation></message>
    <message><source>no finite estimate at KP %1 (width %2, slope %3)</source><translation>aucune estimation possible au PK %1 (largeur %2, pente %3)</translation></message>
    <message numerus="yes"><source>%n row stands at no cross-section of the reach (KP %1): its depth is counted from no bed.</source><translation><numerusform>%n ligne ne correspond à aucune section en travers du bief (PK %1) : sa hauteur d&apos;eau n&apos;a pas de fond de référence.</numerusform><numerusform>%n lignes ne correspondent à aucune section en travers du bief (PK %1) : leur hauteur d&apos;eau n&apos;a pas de fond de référence.</numerusform></translation></message>
    <message numerus="yes"><source>%n rows stand at no cross-section of the reach (KP %1): their depth is counted from no bed.</source><translation><numerusform>%n ligne ne correspond à aucune section en travers du bief (PK %1) : sa hauteur d&apos;eau n&apos;a pas de fond de référence.</numerusform><numerusform>%n lignes ne correspondent à aucune section en travers du bief (PK %1) : leur hauteur d&apos;eau n&apos;a pas de fond de référence.</numerusform></translation></message>
</context>
<context>
    <name>InitialConditions</name>
    <message><source>Initial condition</source><translation>Condition initiale</translation></message>
    <message><source>Generate from a depth</source><translation>Générer à partir d&apos;une hauteur d&apos;eau</translation></message>
    <message><source>Fill the table with a constant depth over the bed of every cross-section</source><translation>Remplir le tableau avec une hauteur d&apos;eau constante au-dessus du fond de chaque section en travers</translation></message>
    <message><source>Generate from a discharge</source><translation>Générer à partir d&apos;un débit</translation></message>
    <message><source>Fill the table with a constant discharge and its uniform-flow depth at every cross-section</source><translation>Remplir le tableau avec un débit constant et sa hauteur normale à chaque section en travers</translation></message>
    <message><source>Follow the cross-sections</source><translation>Suivre les sections en travers</translation></message>
    <message><source>One row per cross-section of the reach, the water level and the discharge interpolated along the KP from the present rows</source><translation>Une ligne par section en travers du bief, la cote de l&apos;eau et le débit interpolés selon le PK à partir des lignes actuelles</translation></message>
    <message><source>Edition</source><translation>Édition</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a row (Ctrl+Shift+A)</source><translation>Ajouter une ligne (Ctrl+Maj+A)</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected rows (Delete)</source><translation>Supprimer les lignes sélectionnées (Suppr)</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Sort the rows by KP (Ctrl+Shift+S)</source><translation>Trier les lignes par PK (Ctrl+Maj+S)</translation></message>
</context>
<context>
    <name>InitialConditions_Dialog_Generator_Height</name>
    <message><source>Height</source><translation>Hauteur</translation></message>
    <message><source>Depth above the bed (m):</source><translation>Hauteur d&apos;eau au-dessus du fond (m) :</translation></message>
</context>
<context>
    <name>InitialConditions_Dialog_Generator_Discharge</name>
    <message><source>Discharge</source><translation>Débit</translation></message>
    <message><source>Discharge (m³/s):</source><translation>Débit (m³/s) :</translation></message>
</context>
<context>
    <name>HydraulicStructures</name>
    <message><source>Hydraulic Structures</source><translation>Ouvrages hydrauliques</translation></message>
    <message><source>Enabled</source><translation>Activé</translation></message>
    <message><source>Tool bar</source><translation>Barre d&apos;outils</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new hydraulic structure</source><translation>Ajouter un nouvel ouvrage hydraulique</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected hydraulic structures</source><translation>Supprimer les ouvrages hydrauliques sélectionnés</translation></message>
    <message><source>Edit</source><translation>Éditer</translation></message>
    <message><source>Edit the basic structures of the selected hydraulic structures</source><translation>Éditer les ouvrages élémentaires des ouvrages hydrauliques sélectionnés</translation></message>
    <message><source>X (m)</source><translation>X (m)</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Reach</source><translation>Bief</translation></message>
    <message><source>KP (m)</source><translation>PK (m)</translation></message>
    <message><source>choose the structure&apos;s reach first</source><translation>choisir d&apos;abord le bief de l&apos;ouvrage</translation></message>
    <message><source>the reach %1 has fewer than two cross-sections</source><translation>le bief %1 a moins de deux sections en travers</translation></message>
    <message><source>KP %1 lies outside the reach %2 (KP %3 to %4)</source><translation>le PK %1 est hors du bief %2 (PK %3 à %4)</translation></message>
    <message><source>KP %1 lies outside the reach %2</source><translation>Le PK %1 est hors du bief %2</translation></message>
    <message><source>Between the cross-sections at KP %1 and %2</source><translation>Entre les sections en travers aux PK %1 et %2</translation></message>
</context>
<context>
    <name>BasicHydraulicStructures</name>
    <message><source>Basic Hydraulic Structures</source><translation>Ouvrages élémentaires</translation></message>
    <message><source>Enabled</source><translation>Activé</translation></message>
    <message><source>Tool bar</source><translation>Barre d&apos;outils</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new basic structure</source><translation>Ajouter un nouvel ouvrage élémentaire</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected basic structures</source><translation>Supprimer les ouvrages élémentaires sélectionnés</translation></message>
    <message><source>Change hydraulic structure type</source><translation>Changer le type d&apos;ouvrage hydraulique</translation></message>
    <message><source>Do you want to change the hydraulic structure type and reset hydraulic structure values?</source><translation>Voulez-vous changer le type de l&apos;ouvrage hydraulique et remettre ses valeurs à leur défaut ?</translation></message>
    <message><source>Not defined</source><translation>Non défini</translation></message>
    <message><source>Discharge weir</source><translation>Seuil déversant</translation></message>
    <message><source>Trapezoidal weir</source><translation>Seuil trapézoïdal</translation></message>
    <message><source>Triangular weir</source><translation>Seuil triangulaire</translation></message>
    <message><source>Rectangular orifice</source><translation>Orifice rectangulaire</translation></message>
    <message><source>Circular orifice</source><translation>Orifice circulaire</translation></message>
    <message><source>Rectangular gate</source><translation>Vanne rectangulaire</translation></message>
    <message><source>Simplified rectangular gate</source><translation>Vanne rectangulaire simplifiée</translation></message>
    <message><source>Borda-type head loss</source><translation>Perte de charge à la Borda</translation></message>
    <message><source>Check valve</source><translation>Clapet</translation></message>
    <message><source>User defined</source><translation>Défini par l&apos;utilisateur</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Type</source><translation>Type</translation></message>
    <message><source>Value</source><translation>Valeur</translation></message>
    <message><source>Width (m)</source><translation>Largeur (m)</translation></message>
    <message><source>Elevation (m)</source><translation>Cote (m)</translation></message>
    <message><source>Diameter (m)</source><translation>Diamètre (m)</translation></message>
    <message><source>Discharge coefficient</source><translation>Coefficient de débit</translation></message>
    <message><source>Upper elevation (m)</source><translation>Cote de mise en charge (m)</translation></message>
    <message><source>Half-angle tangent</source><translation>Tangente du demi-angle</translation></message>
    <message><source>Maximal loading elevation</source><translation>Cote maximale de mise en charge</translation></message>
    <message><source>Siltation height (m)</source><translation>Hauteur d&apos;envasement (m)</translation></message>
    <message><source>Top of the vault (m)</source><translation>Sommet de la voûte (m)</translation></message>
    <message><source>Bottom of the vault (m)</source><translation>Base de la voûte (m)</translation></message>
    <message><source>Opening</source><translation>Ouverture</translation></message>
    <message><source>Maximal opening</source><translation>Ouverture maximale</translation></message>
    <message><source>Step space</source><translation>Espacement de la marche</translation></message>
    <message><source>Weir</source><translation>Seuil</translation></message>
    <message><source>Coefficient</source><translation>Coefficient</translation></message>
    <message><source>Parameter 1</source><translation>Paramètre 1</translation></message>
    <message><source>Parameter 2</source><translation>Paramètre 2</translation></message>
    <message><source>Parameter 3</source><translation>Paramètre 3</translation></message>
    <message><source>Parameter 4</source><translation>Paramètre 4</translation></message>
    <message><source>Parameter 5</source><translation>Paramètre 5</translation></message>
</context>
<context>
    <name>Geometry</name>
    <message><source>Geometry</source><translation>Géométrie</translation></message>
    <message><source>Open a file</source><translation>Ouvrir un fichier</translation></message>
    <message><source>File orva geometry (*.ST *.st)</source><translation>Fichier de géométrie orva (*.ST *.st)</translation></message>
    <message><source>File orva meshed geometry (*.M *.m)</source><translation>Fichier de géométrie maillée orva (*.M *.m)</translation></message>
    <message><source>All file (*)</source><translation>Tous les fichiers (*)</translation></message>
    <message><source>cross-section</source><translation>section en travers</translation></message>
    <message><source>cross-sections</source><translation>sections en travers</translation></message>
    <message><source>Transverse abscissa (m)</source><translation>Abscisse en travers (m)</translation></message>
    <message><source>Previous cross-section</source><translation>Section en travers précédente</translation></message>
    <message><source>Cross-section</source><translation>Section en travers</translation></message>
    <message><source>Next cross-section</source><translation>Section en travers suivante</translation></message>
    <message><source>X (m)</source><translation>X (m)</translation></message>
    <message><source>Y (m)</source><translation>Y (m)</translation></message>
    <message><source>Z (m)</source><translation>Z (m)</translation></message>
    <message><source>Meshing</source><translation>Maillage</translation></message>
    <message><source>Points</source><translation>Points</translation></message>
    <message><source>First guideline</source><translation>Première ligne directrice</translation></message>
    <message><source>Second guideline</source><translation>Seconde ligne directrice</translation></message>
    <message><source>Mean of the two guide lines</source><translation>Moyenne des deux lignes directrices</translation></message>
    <message><source>upstream</source><translation>amont</translation></message>
    <message><source>downstream</source><translation>aval</translation></message>
    <message><source>Import cross-sections</source><translation>Importer des sections en travers</translation></message>
    <message><source>Reach “%1” already has cross-sections. Replace them with those of %2, or append these after them?</source><translation>Le bief « %1 » a déjà des sections en travers. Les remplacer par celles de %2, ou ajouter celles-ci à leur suite ?</translation></message>
    <message><source>Cross-sections in the reach: %1, KP %2 to %3.</source><translation>Sections en travers du bief : %1, PK %2 à %3.</translation></message>
    <message><source>Cross-sections in the file: %1, KP %2 to %3; appended, they take KP %4 to %5.</source><translation>Sections en travers du fichier : %1, PK %2 à %3 ; ajoutées à la suite, elles prennent les PK %4 à %5.</translation></message>
    <message><source>Either choice can be undone.</source><translation>L&apos;un ou l&apos;autre choix peut être annulé.</translation></message>
    <message><source>Replace</source><translation>Remplacer</translation></message>
    <message><source>Append</source><translation>Ajouter à la suite</translation></message>
    <message><source>The file %1 cannot be imported: %2</source><translation>Le fichier %1 ne peut pas être importé : %2</translation></message>
    <message><source>Reach “%1” is unchanged. Choose an ST or M file of cross-sections, or correct this one and import it again.</source><translation>Le bief « %1 » n&apos;est pas modifié. Choisissez un fichier ST ou M de sections en travers, ou corrigez celui-ci et importez-le à nouveau.</translation></message>
</context>
<context>
    <name>StFile</name>
    <message><source>the file is not UTF-8 text</source><translation>le fichier n&apos;est pas du texte UTF-8</translation></message>
    <message><source>line %1: %2</source><translation>ligne %1 : %2</translation></message>
    <message><source>“%1” is not a whole number (cross-section number or code)</source><translation>« %1 » n&apos;est pas un nombre entier (numéro ou code de section en travers)</translation></message>
    <message><source>the KP “%1” is not a number</source><translation>le PK « %1 » n&apos;est pas un nombre</translation></message>
    <message><source>the coordinate “%1” is not a number</source><translation>la coordonnée « %1 » n&apos;est pas un nombre</translation></message>
    <message><source>it holds no cross-section (a header line, point lines, then the end line “999.999 999.999 999.999”)</source><translation>il ne contient aucune section en travers (une ligne d&apos;en-tête, des lignes de points, puis la ligne de fin « 999.999 999.999 999.999 »)</translation></message>
    <message><source>a cross-section header (number, two codes, point count, KP, name) is expected here</source><translation>un en-tête de section en travers (numéro, deux codes, nombre de points, PK, nom) est attendu ici</translation></message>
    <message><source>the cross-section that starts here has no end line “999.999 999.999 999.999”: the file is cut short</source><translation>la section en travers qui commence ici n&apos;a pas de ligne de fin « 999.999 999.999 999.999 » : le fichier est tronqué</translation></message>
    <message><source>it could not be read whole</source><translation>il n&apos;a pas pu être lu en entier</translation></message>
</context>
<context>
    <name>GeometryReach</name>
    <message><source>Geometry</source><translation>Géométrie</translation></message>
    <message><source>Previous cross-section</source><translation>Section en travers précédente</translation></message>
    <message><source>Next cross-section</source><translation>Section en travers suivante</translation></message>
    <message><source>Tool bar</source><translation>Barre d&apos;outils</translation></message>
    <message><source>Import</source><translation>Importer</translation></message>
    <message><source>Import an ST or M file</source><translation>Importer un fichier ST ou M</translation></message>
    <message><source>Export</source><translation>Exporter</translation></message>
    <message><source>Export the reach to an ST file</source><translation>Exporter le bief dans un fichier ST</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a cross-section</source><translation>Ajouter une section en travers</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected cross-sections</source><translation>Supprimer les sections en travers sélectionnées</translation></message>
    <message><source>Edit</source><translation>Éditer</translation></message>
    <message><source>Edit the points of the selected cross-sections</source><translation>Éditer les points des sections en travers sélectionnées</translation></message>
    <message><source>Sort ascending</source><translation>Trier par PK croissant</translation></message>
    <message><source>Sort the cross-sections by ascending KP</source><translation>Trier les sections en travers par PK croissant</translation></message>
    <message><source>Sort descending</source><translation>Trier par PK décroissant</translation></message>
    <message><source>Sort the cross-sections by descending KP</source><translation>Trier les sections en travers par PK décroissant</translation></message>
    <message><source>Move up</source><translation>Monter</translation></message>
    <message><source>Move the cross-section up</source><translation>Monter la section en travers</translation></message>
    <message><source>Move down</source><translation>Descendre</translation></message>
    <message><source>Move the cross-section down</source><translation>Descendre la section en travers</translation></message>
    <message><source>Meshing</source><translation>Maillage</translation></message>
    <message><source>Mesh the reach</source><translation>Mailler le bief</translation></message>
    <message><source>Export to GIS</source><translation>Exporter vers un SIG</translation></message>
    <message><source>Export the reach to GIS layers (GeoPackage or GeoJSON)</source><translation>Exporter le bief en couches SIG (GeoPackage ou GeoJSON)</translation></message>
</context>
<context>
    <name>MeshingOptions</name>
    <message><source>Meshing</source><translation>Maillage</translation></message>
    <message><source>Space step (m)</source><translation>Pas d&apos;espace (m)</translation></message>
    <message><source>From cross-section</source><translation>De la section en travers</translation></message>
    <message><source>To cross-section</source><translation>À la section en travers</translation></message>
    <message><source>First guideline</source><translation>Première ligne directrice</translation></message>
    <message><source>Second guideline</source><translation>Seconde ligne directrice</translation></message>
    <message><source>Guideline used</source><translation>Ligne directrice utilisée</translation></message>
    <message><source>Interpolation</source><translation>Interpolation</translation></message>
    <message><source>Linear</source><translation>Linéaire</translation></message>
    <message><source>Spline</source><translation>Spline</translation></message>
</context>
<context>
    <name>MainWindowProfile</name>
    <message><source>Geometry cross-section</source><translation>Géométrie de la section en travers</translation></message>
    <message><source>Transverse abscissa (m)</source><translation>Abscisse en travers (m)</translation></message>
    <message><source>X (m)</source><translation>X (m)</translation></message>
    <message><source>Y (m)</source><translation>Y (m)</translation></message>
    <message><source>Z (m)</source><translation>Z (m)</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Station (m)</source><translation>Abscisse (m)</translation></message>
    <message><source>La cote du fond</source><comment>Z minimale</comment><translation>La cote du fond</translation></message>
    <message><source>La cote maximale</source><comment>Z maximale</comment><translation>La cote maximale</translation></message>
    <message><source>Rive gauche</source><translation>Rive gauche</translation></message>
    <message><source>Rive droite</source><translation>Rive droite</translation></message>
</context>
<context>
    <name>GeometryCrossSection</name>
    <message><source>Geometry cross-section</source><translation>Géométrie de la section en travers</translation></message>
    <message><source>Points tool bar</source><translation>Barre d&apos;outils des points</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a point after the selected one</source><translation>Ajouter un point après le point sélectionné</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected points</source><translation>Supprimer les points sélectionnés</translation></message>
    <message><source>Sort X ascending</source><translation>Trier X croissant</translation></message>
    <message><source>Sort the points by increasing X</source><translation>Trier les points par X croissant</translation></message>
    <message><source>Sort X descending</source><translation>Trier X décroissant</translation></message>
    <message><source>Sort the points by decreasing X</source><translation>Trier les points par X décroissant</translation></message>
    <message><source>Up</source><translation>Monter</translation></message>
    <message><source>Move the selected points up</source><translation>Monter les points sélectionnés</translation></message>
    <message><source>Down</source><translation>Descendre</translation></message>
    <message><source>Move the selected points down</source><translation>Descendre les points sélectionnés</translation></message>
</context>
<context>
    <name>BoundaryConditions</name>
    <message><source>Boundary conditions</source><translation>Conditions aux limites</translation></message>
    <message><source>Liquid</source><translation>Liquide</translation></message>
    <message><source>Solid</source><translation>Solide</translation></message>
    <message><source>Suspension</source><translation>Suspension</translation></message>
    <message><source>Boundary conditions tool bar</source><translation>Barre d&apos;outils des conditions aux limites</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new boundary condition</source><translation>Ajouter une condition aux limites</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected boundary conditions</source><translation>Supprimer les conditions aux limites sélectionnées</translation></message>
    <message><source>Edit</source><translation>Modifier</translation></message>
    <message><source>Edit the values of the selected boundary conditions</source><translation>Modifier les valeurs des conditions aux limites sélectionnées</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Sort the boundary conditions by name</source><translation>Trier les conditions aux limites par nom</translation></message>
</context>
<context>
    <name>BoundaryCondition</name>
    <message><source>Point inflow</source><translation>Apport ponctuel</translation></message>
    <message><source>Z(t)</source><translation>Z(t)</translation></message>
    <message><source>Q(t)</source><translation>Q(t)</translation></message>
    <message><source>Q(Z)</source><translation>Q(Z)</translation></message>
    <message><source>Solid</source><translation>Solide</translation></message>
    <message><source>Node</source><translation>Nœud</translation></message>
    <message><source>Edit boundary conditions</source><translation>Modifier les conditions aux limites</translation></message>
    <message><source>X</source><translation>X</translation></message>
    <message><source>Y</source><translation>Y</translation></message>
    <message><source>Time</source><translation>Temps</translation></message>
    <message><source>Date</source><translation>Date</translation></message>
    <message><source>Discharge (m³/s)</source><translation>Débit (m³/s)</translation></message>
    <message><source>Elevation (m)</source><translation>Cote (m)</translation></message>
    <message><source>Solid (kg/s)</source><translation>Débit solide (kg/s)</translation></message>
</context>
<context>
    <name>EditBoundaryConditions</name>
    <message><source>Boundary condition tool bar</source><translation>Barre d&apos;outils de la condition aux limites</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new row</source><translation>Ajouter une ligne</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected rows</source><translation>Supprimer les lignes sélectionnées</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Sort the rows by the first column</source><translation>Trier les lignes selon la première colonne</translation></message>
</context>
<context>
    <name>d50sigma</name>
    <message><source>d50 (m)</source><translation>d50 (m)</translation></message>
    <message><source>Sigma</source><translation>Sigma</translation></message>
</context>
<context>
    <name>SedimentLayers</name>
    <message><source>Sediment Layers List</source><translation>Liste des couches sédimentaires</translation></message>
    <message><source>Edit Sediment Layers</source><translation>Modifier les couches sédimentaires</translation></message>
    <message><source>Reach sediment layers</source><translation>Couches sédimentaires du bief</translation></message>
    <message><source>Profile sediment layers</source><translation>Couches sédimentaires de la section en travers</translation></message>
    <message><source>Apply sediment layers to reach</source><translation>Appliquer des couches sédimentaires au bief</translation></message>
    <message><source>(no name)</source><translation>(sans nom)</translation></message>
    <message><source>(no name - %1)</source><translation>(sans nom - %1)</translation></message>
    <message><source>bottom</source><translation>fond</translation></message>
    <message><source>X (m)</source><translation>X (m)</translation></message>
    <message><source>Y (m)</source><translation>Y (m)</translation></message>
    <message><source>Z (m)</source><translation>Z (m)</translation></message>
    <message><source>D50</source><translation>D50</translation></message>
    <message><source>Sigma</source><translation>Sigma</translation></message>
    <message><source>Critical constraint</source><translation>Contrainte critique</translation></message>
    <message><source>Sediment layers</source><translation>Couches sédimentaires</translation></message>
</context>
<context>
    <name>SedimentLayersList</name>
    <message><source>Sediment layers tool bar</source><translation>Barre d&apos;outils des couches sédimentaires</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new sediment layer set</source><translation>Ajouter un ensemble de couches sédimentaires</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected sediment layer sets</source><translation>Supprimer les ensembles de couches sélectionnés</translation></message>
    <message><source>Edit</source><translation>Modifier</translation></message>
    <message><source>Edit the layers of the selected sets</source><translation>Modifier les couches des ensembles sélectionnés</translation></message>
</context>
<context>
    <name>EditSedimentLayers</name>
    <message><source>Layers tool bar</source><translation>Barre d&apos;outils des couches</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new layer</source><translation>Ajouter une couche</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected layers</source><translation>Supprimer les couches sélectionnées</translation></message>
    <message><source>Up</source><translation>Monter</translation></message>
    <message><source>Move the selected layer up</source><translation>Monter la couche sélectionnée</translation></message>
    <message><source>Down</source><translation>Descendre</translation></message>
    <message><source>Move the selected layer down</source><translation>Descendre la couche sélectionnée</translation></message>
</context>
<context>
    <name>ReachSedimentLayers</name>
    <message><source>Reach sediment layers tool bar</source><translation>Barre d&apos;outils des couches sédimentaires du bief</translation></message>
    <message><source>Edit</source><translation>Modifier</translation></message>
    <message><source>Edit the sediment layers of the points of the selected cross-sections</source><translation>Modifier les couches sédimentaires des points des sections en travers sélectionnées</translation></message>
    <message><source>Edit sediment layers list</source><translation>Modifier la liste des couches sédimentaires</translation></message>
    <message><source>Apply sediment layers on all reach</source><translation>Appliquer des couches sédimentaires à tout le bief</translation></message>
</context>
<context>
    <name>SLDialog</name>
    <message><source>Sediment layers:</source><translation>Couches sédimentaires :</translation></message>
</context>
<context>
    <name>Solver</name>
    <message><source>Select solver</source><translation>Choix du solveur</translation></message>
    <message><source>Run</source><translation>Calcul</translation></message>
    <message><source>The run failed (code %1).</source><translation>Le calcul a échoué (code %1).</translation></message>
    <message><source>The run failed (code %1): %2</source><translation>Le calcul a échoué (code %1) : %2</translation></message>
    <message><source>Done</source><translation>Terminé</translation></message>
    <message><source>Failed</source><translation>Échec</translation></message>
    <message><source>Elapsed time: %1</source><translation>Temps écoulé : %1</translation></message>
    <message><source>Solver logs</source><translation>Journaux du solveur</translation></message>
    <message><source>Cannot start the editor “%1”</source><translation>Impossible de lancer l&apos;éditeur « %1 »</translation></message>
    <message><source>Cannot read “%1”: %2</source><translation>Impossible de lire « %1 » : %2</translation></message>
    <message numerus="yes"><source>%n cross-section was overtopped: above its highest point the solver extended it by vertical walls (the log names it).</source><translation><numerusform>L&apos;eau a dépassé le point le plus haut de %n section en travers : le solveur l&apos;a prolongée au-dessus par des murs verticaux (le journal la nomme).</numerusform><numerusform>L&apos;eau a dépassé le point le plus haut de %n sections en travers : le solveur les a prolongées au-dessus par des murs verticaux (le journal les nomme).</numerusform></translation></message>
    <message numerus="yes"><source>%n cross-sections were overtopped: above their highest point the solver extended them by vertical walls (the log names them).</source><translation><numerusform>L&apos;eau a dépassé le point le plus haut de %n section en travers : le solveur l&apos;a prolongée au-dessus par des murs verticaux (le journal la nomme).</numerusform><numerusform>L&apos;eau a dépassé le point le plus haut de %n sections en travers : le solveur les a prolongées au-dessus par des murs verticaux (le journal les nomme).</numerusform></translation></message>
</context>
<context>
    <name>Results</name>
    <message><source>Reading results</source><translation>Lecture des résultats</translation></message>
    <message><source>Reach: %1 | Profile: %2 | Timestamp : %3 (%4 sec)</source><translation>Bief : %1 | Section en travers : %2 | Instant : %3 (%4 s)</translation></message>
    <message><source>Results</source><translation>Résultats</translation></message>
    <message><source>day</source><translation>jour</translation></message>
    <message><source>days</source><translation>jours</translation></message>
    <message><source>X (m)</source><translation>X (m)</translation></message>
    <message><source>Y (m)</source><translation>Y (m)</translation></message>
    <message><source>Time (s)</source><translation>Temps (s)</translation></message>
    <message><source>River bottom</source><translation>Fond du lit</translation></message>
    <message><source>Water elevation</source><translation>Cote de l&apos;eau</translation></message>
    <message><source>Max water elevation</source><translation>Cote maximale de l&apos;eau</translation></message>
    <message><source>Discharge (m³/s)</source><translation>Débit (m³/s)</translation></message>
    <message><source>Discharge at cross-section %1</source><translation>Débit à la section en travers %1</translation></message>
    <message><source>Max discharge of the reach</source><translation>Débit maximal du bief</translation></message>
    <message><source>Current time</source><translation>Instant courant</translation></message>
    <message><source>Current cross-section</source><translation>Section en travers courante</translation></message>
    <message><source>Overflow at the highest water</source><translation>Débordement aux plus hautes eaux</translation></message>
    <message><source>Base of sediment layer %1</source><translation>Base de la couche sédimentaire %1</translation></message>
    <message><source>Reach name</source><translation>Nom du bief</translation></message>
    <message><source>Profile</source><translation>Section en travers</translation></message>
    <message><source>Water elevation (m)</source><translation>Cote de l&apos;eau (m)</translation></message>
    <message><source>The results could not be read; the log tells why.</source><translation>Les résultats n&apos;ont pas pu être lus ; le journal en donne la raison.</translation></message>
    <message><source>There is no result file %1: run the solver first.</source><translation>Il n&apos;y a pas de fichier de résultats %1 : lancez d&apos;abord le solveur.</translation></message>
    <message><source>The result file %1 is empty.</source><translation>Le fichier de résultats %1 est vide.</translation></message>
    <message><source>The result file %1 is cut short or is not a result file of this solver.</source><translation>Le fichier de résultats %1 est tronqué ou n&apos;est pas un fichier de résultats de ce solveur.</translation></message>
    <message><source>The result file %1 holds no saved time: there is nothing to show.</source><translation>Le fichier de résultats %1 ne contient aucun pas de temps enregistré : il n&apos;y a rien à afficher.</translation></message>
    <message><source>The sediment file %1 is empty, cut short or is not a sediment file of this solver.</source><translation>Le fichier sédimentaire %1 est vide, tronqué ou n&apos;est pas un fichier sédimentaire de ce solveur.</translation></message>
    <message><source>The results cannot be shown</source><translation>Les résultats ne peuvent pas être affichés</translation></message>
    <message><source>The results could not be exported</source><translation>Les résultats n&apos;ont pas pu être exportés</translation></message>
    <message><source>Cross-section</source><translation>Section en travers</translation></message>
    <message><source>Plots</source><translation>Graphiques</translation></message>
    <message><source>First time (Ctrl+Home)</source><translation>Premier pas de temps (Ctrl+Début)</translation></message>
    <message><source>Previous time (Ctrl+Left)</source><translation>Pas de temps précédent (Ctrl+Gauche)</translation></message>
    <message><source>Play or pause the animation (Ctrl+P)</source><translation>Lancer ou suspendre l&apos;animation (Ctrl+P)</translation></message>
    <message><source>Next time (Ctrl+Right)</source><translation>Pas de temps suivant (Ctrl+Droite)</translation></message>
    <message><source>Last time (Ctrl+End)</source><translation>Dernier pas de temps (Ctrl+Fin)</translation></message>
    <message><source>Time</source><translation>Temps</translation></message>
    <message><source> frames/s</source><translation> images/s</translation></message>
    <message><source>Speed of the animation, in time steps shown per second</source><translation>Vitesse de l&apos;animation, en pas de temps montrés par seconde</translation></message>
    <message><source>Tool bar</source><translation>Barre d&apos;outils</translation></message>
    <message><source>Reload</source><translation>Recharger</translation></message>
    <message><source>Read the result files again</source><translation>Relire les fichiers de résultats</translation></message>
    <message><source>Add a plot</source><translation>Ajouter un graphique</translation></message>
    <message><source>Add a custom plot</source><translation>Ajouter un graphique personnalisé</translation></message>
    <message><source>Export</source><translation>Exporter</translation></message>
    <message><source>Export the time series to CSV files</source><translation>Exporter les chroniques en fichiers CSV</translation></message>
    <message><source>Export to GIS</source><translation>Exporter vers un SIG</translation></message>
    <message><source>Export the cross-sections, the thalweg and the flood extent to GIS layers (GeoPackage or GeoJSON)</source><translation>Exporter les sections en travers, le thalweg et l&apos;emprise inondée en couches SIG (GeoPackage ou GeoJSON)</translation></message>
    <message><source>The GIS layers could not be written</source><translation>Les couches SIG n&apos;ont pas pu être écrites</translation></message>
</context>
<context>
    <name>SelectSolver</name>
    <message><source>Select solver</source><translation>Choix du solveur</translation></message>
    <message><source>Solver:</source><translation>Solveur :</translation></message>
    <message><source>Cancel</source><translation>Annuler</translation></message>
    <message><source>Run</source><translation>Lancer</translation></message>
</context>
<context>
    <name>SolverLog</name>
    <message><source>Solver log</source><translation>Journal du calcul</translation></message>
    <message><source>Run</source><translation>Calcul</translation></message>
    <message><source>Start</source><translation>Démarrer</translation></message>
    <message><source>Export the study again and run the solver, or continue a paused run</source><translation>Exporter de nouveau l&apos;étude et lancer le solveur, ou reprendre un calcul en pause</translation></message>
    <message><source>Pause</source><translation>Pause</translation></message>
    <message><source>Pause the solver; Start continues it</source><translation>Mettre le solveur en pause ; Démarrer le reprend</translation></message>
    <message><source>Stop</source><translation>Arrêter</translation></message>
    <message><source>Stop the solver</source><translation>Arrêter le solveur</translation></message>
    <message><source>Log file</source><translation>Fichier journal</translation></message>
    <message><source>Show the solver&apos;s log file</source><translation>Afficher le fichier journal du solveur</translation></message>
    <message><source>Results</source><translation>Résultats</translation></message>
    <message><source>Read the results of the run</source><translation>Lire les résultats du calcul</translation></message>
    <message><source> *** Failed to export study to %1</source><translation> *** Échec de l&apos;export de l&apos;étude vers %1</translation></message>
    <message><source> *** Export study %1</source><translation> *** Export de l&apos;étude %1</translation></message>
    <message><source> *** Run solver %1</source><translation> *** Lancement du solveur %1</translation></message>
    <message><source> *** Failed to export</source><translation> *** Échec de l&apos;export</translation></message>
    <message><source> *** Start</source><translation> *** Démarrage</translation></message>
    <message><source> *** Pause</source><translation> *** Pause</translation></message>
    <message><source> *** Stop</source><translation> *** Arrêt</translation></message>
    <message><source> *** Finished with code %1</source><translation> *** Terminé avec le code %1</translation></message>
</context>
<context>
    <name>SolverLogFile</name>
    <message><source>Solver logs</source><translation>Journaux du solveur</translation></message>
    <message><source>Log file</source><translation>Fichier journal</translation></message>
    <message><source>Reload</source><translation>Recharger</translation></message>
    <message><source>Read the log file again</source><translation>Relire le fichier journal</translation></message>
    <message><source>Open in editor</source><translation>Ouvrir dans l&apos;éditeur</translation></message>
    <message><source>Open the log file in the configured text editor</source><translation>Ouvrir le fichier journal dans l&apos;éditeur de texte configuré</translation></message>
</context>
<context>
    <name>CustomPlot</name>
    <message><source>Custom Plot Selection</source><translation>Choix du graphique personnalisé</translation></message>
    <message><source>Time (sec)</source><translation>Temps (s)</translation></message>
    <message><source>KP (m)</source><translation>PK (m)</translation></message>
    <message><source>Water elevation (m)</source><translation>Cote de l&apos;eau (m)</translation></message>
    <message><source>Discharge (m³/s)</source><translation>Débit (m³/s)</translation></message>
    <message><source>Bed elevation (m)</source><translation>Cote du fond (m)</translation></message>
    <message><source>Bed and water elevation (m)</source><translation>Cote du fond et de l&apos;eau (m)</translation></message>
</context>
<context>
    <name>DialogReadingResults</name>
    <message><source>Reading results</source><translation>Lecture des résultats</translation></message>
    <message><source>Reading results...</source><translation>Lecture des résultats…</translation></message>
</context>
<context>
    <name>Frictions</name>
    <message><source>Edit frictions</source><translation>Éditer les frottements</translation></message>
    <message><source>Begin kp (m)</source><translation>PK début (m)</translation></message>
    <message><source>End kp (m)</source><translation>PK fin (m)</translation></message>
    <message><source>Begin strickler</source><translation>Strickler début</translation></message>
    <message><source>End strickler</source><translation>Strickler fin</translation></message>
    <message><source>Stricklers</source><translation>Stricklers</translation></message>
    <message><source>No zone</source><translation>Aucune zone</translation></message>
    <message><source>Zones overlap</source><translation>Zones superposées</translation></message>
    <message><source>Main channel</source><translation>Lit mineur</translation></message>
    <message><source>Floodway</source><translation>Lit moyen</translation></message>
    <message><source>Edition</source><translation>Édition</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a friction zone over the whole reach (Ctrl+Shift+A)</source><translation>Ajouter une zone de frottement sur tout le bief (Ctrl+Maj+A)</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected friction zones (Delete)</source><translation>Supprimer les zones de frottement sélectionnées (Suppr)</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Sort the friction zones by begin KP (Ctrl+Shift+S)</source><translation>Trier les zones de frottement par PK de début (Ctrl+Maj+S)</translation></message>
    <message><source>Edit the Strickler coefficients of the study (Ctrl+E)</source><translation>Éditer les coefficients de Strickler de l&apos;étude (Ctrl+E)</translation></message>
</context>
<context>
    <name>Stricklers</name>
    <message><source>Stricklers</source><translation>Stricklers</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Main channel</source><translation>Lit mineur</translation></message>
    <message><source>Floodway</source><translation>Lit moyen</translation></message>
    <message><source>Comment</source><translation>Commentaire</translation></message>
    <message><source>Study</source><translation>Étude</translation></message>
    <message><source>Application defaults</source><translation>Valeurs par défaut de l&apos;application</translation></message>
    <message><source>Edition</source><translation>Édition</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a coefficient pair to the study (Ctrl+Shift+A)</source><translation>Ajouter un couple de coefficients à l&apos;étude (Ctrl+Maj+A)</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected coefficient pairs of the study (Delete)</source><translation>Supprimer les couples de coefficients sélectionnés de l&apos;étude (Suppr)</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Sort the study&apos;s coefficient pairs by name (Ctrl+Shift+S)</source><translation>Trier les couples de coefficients de l&apos;étude par nom (Ctrl+Maj+S)</translation></message>
    <message><source>Reading results...</source><translation>Lecture des résultats...</translation></message>
</context>
<context>
    <name>CustomPlotValuesSelectionDialog</name>
    <message><source>Custom Plot Selection</source><translation>Choix du graphique personnalisé</translation></message>
    <message><source>X axis</source><translation>Axe des abscisses</translation></message>
    <message><source>Y axis</source><translation>Axe des ordonnées</translation></message>
</context>
<context>
    <name>FigureSizeDialog</name>
    <message><source>Figure size</source><translation>Taille de la figure</translation></message>
    <message><source>Width</source><translation>Largeur</translation></message>
    <message><source>Height</source><translation>Hauteur</translation></message>
    <message><source> mm</source><translation> mm</translation></message>
    <message><source>Keep the plot&apos;s proportions</source><translation>Garder les proportions du graphique</translation></message>
    <message><source>Resolution</source><translation>Résolution</translation></message>
    <message><source> dpi</source><translation> ppp</translation></message>
    <message><source>%1 × %2 pixels</source><translation>%1 × %2 pixels</translation></message>
</context>
<context>
    <name>View3D</name>
    <message><source>3D view</source><translation>Vue 3D</translation></message>
</context>
<context>
    <name>Modules</name>
    <message><source>Network</source><translation>Réseau</translation></message>
    <message><source>Geometry</source><translation>Géométrie</translation></message>
    <message><source>Boundary condition</source><translation>Condition aux limites</translation></message>
    <message><source>Lateral contribution</source><translation>Apport latéral</translation></message>
    <message><source>Friction</source><translation>Frottement</translation></message>
    <message><source>Initial condition</source><translation>Condition initiale</translation></message>
    <message><source>Hydraulic structures</source><translation>Ouvrages hydrauliques</translation></message>
    <message><source>Reservoir</source><translation>Réservoir</translation></message>
    <message><source>Sediment layer</source><translation>Couche sédimentaire</translation></message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Annuler</translation></message>
    <message><source>Close</source><translation>Fermer</translation></message>
    <message><source>Save</source><translation>Enregistrer</translation></message>
    <message><source>Discard</source><translation>Ne pas enregistrer</translation></message>
    <message><source>Apply</source><translation>Appliquer</translation></message>
    <message><source>Yes</source><translation>Oui</translation></message>
    <message><source>No</source><translation>Non</translation></message>
</context>
<context>
    <name>LateralContribution</name>
    <message><source>Lateral contribution</source><translation>Apport latéral</translation></message>
    <message><source>Not defined</source><translation>Non défini</translation></message>
    <message><source>Rain</source><translation>Pluie</translation></message>
    <message><source>Evaporation</source><translation>Évaporation</translation></message>
    <message><source>Name</source><translation>Nom</translation></message>
    <message><source>Type</source><translation>Type</translation></message>
    <message><source>Begin kp (m)</source><translation>PK début (m)</translation></message>
    <message><source>End kp (m)</source><translation>PK fin (m)</translation></message>
    <message><source>Edit lateral contribution</source><translation>Modifier l&apos;apport latéral</translation></message>
    <message><source>X</source><translation>X</translation></message>
    <message><source>Y</source><translation>Y</translation></message>
    <message><source>Time</source><translation>Temps</translation></message>
    <message><source>Date</source><translation>Date</translation></message>
    <message><source>Discharge (m³/s)</source><translation>Débit (m³/s)</translation></message>
    <message><source>Elevation (m)</source><translation>Cote (m)</translation></message>
    <message><source>KP %1 is outside reach “%2”, which runs from KP %3 to KP %4</source><translation>Le PK %1 est hors du bief « %2 », qui va du PK %3 au PK %4</translation></message>
</context>
<context>
    <name>LateralContributions</name>
    <message><source>Liquid</source><translation>Liquide</translation></message>
    <message><source>Solid</source><translation>Solide</translation></message>
    <message><source>Suspension</source><translation>Suspension</translation></message>
    <message><source>Lateral contributions tool bar</source><translation>Barre d&apos;outils des apports latéraux</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new lateral contribution</source><translation>Ajouter un apport latéral</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected lateral contributions</source><translation>Supprimer les apports latéraux sélectionnés</translation></message>
    <message><source>Edit</source><translation>Modifier</translation></message>
    <message><source>Edit the series of the selected lateral contributions</source><translation>Modifier la chronique des apports latéraux sélectionnés</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Sort the lateral contributions by name</source><translation>Trier les apports latéraux par nom</translation></message>
</context>
<context>
    <name>EditLateralContribution</name>
    <message><source>Lateral contribution tool bar</source><translation>Barre d&apos;outils de l&apos;apport latéral</translation></message>
    <message><source>Add</source><translation>Ajouter</translation></message>
    <message><source>Add a new row</source><translation>Ajouter une ligne</translation></message>
    <message><source>Delete</source><translation>Supprimer</translation></message>
    <message><source>Delete the selected rows</source><translation>Supprimer les lignes sélectionnées</translation></message>
    <message><source>Sort</source><translation>Trier</translation></message>
    <message><source>Sort the rows by ascending first column</source><translation>Trier les lignes par première colonne croissante</translation></message>
</context>
<context>
    <name>GisExport</name>
    <message><source>GeoPackage (*.gpkg)</source><translation>GeoPackage (*.gpkg)</translation></message>
    <message><source>GeoJSON, one file per layer (*.geojson)</source><translation>GeoJSON, un fichier par couche (*.geojson)</translation></message>
    <message><source>Export to GIS</source><translation>Exporter vers un SIG</translation></message>
    <message><source>the GIS library gave no reason</source><translation>la bibliothèque SIG n&apos;a pas donné de raison</translation></message>
    <message><source>the name must end in .gpkg or .geojson</source><translation>le nom doit finir par .gpkg ou .geojson</translation></message>
    <message><source>the GIS library has no driver for this format</source><translation>la bibliothèque SIG n&apos;a pas de pilote pour ce format</translation></message>
    <message><source>Unknown coordinate reference system &apos;%1&apos;</source><translation>Système de coordonnées de référence inconnu « %1 »</translation></message>
    <message><source>No coordinate reference system is known as &apos;%1&apos;: type a code such as EPSG:2154, pick one in the list, or empty the line for none.</source><translation>Aucun système de coordonnées de référence n&apos;est connu sous le nom « %1 » : tapez un code comme EPSG:2154, choisissez-en un dans la liste, ou videz la ligne pour n&apos;en déclarer aucun.</translation></message>
    <message><source>No reference system: a GIS shows the layers in metres, but not over its maps.</source><translation>Aucun système de référence : un SIG affiche les couches en mètres, mais pas sur ses cartes.</translation></message>
</context>
<context>
    <name>GisCrs</name>
    <message><source>Coordinate reference system of the map</source><translation>Système de coordonnées de référence de la carte</translation></message>
    <message><source>Reference system of the coordinates, as a code such as EPSG:2154; leave empty for none:</source><translation>Code du système de référence des coordonnées, comme EPSG:2154 ; laissez vide pour aucun :</translation></message>
    <message><source>Known systems (click one to use it):</source><translation>Systèmes connus (cliquez sur l&apos;un d&apos;eux pour l&apos;utiliser) :</translation></message>
    <message><source>Search by code or name, e.g. lambert 93</source><translation>Rechercher par code ou par nom, p. ex. lambert 93</translation></message>
</context>
<context>
    <name>Table</name>
    <message><source>“%1” is not a number (type 1.5 or 1,5)</source><translation>« %1 » n&apos;est pas un nombre (tapez 1,5 ou 1.5)</translation></message>
    <message><source>“%1” is not a whole number</source><translation>« %1 » n&apos;est pas un nombre entier</translation></message>
    <message><source>“%1” is not a finite number</source><translation>« %1 » n&apos;est pas un nombre fini</translation></message>
    <message><source>Not changed: %1</source><translation>Non modifié : %1</translation></message>
    <message><source>“%1” has two decimal marks: type one and a half as 1.5 or 1,5, without a thousands separator</source><translation>« %1 » a deux séparateurs décimaux : tapez un et demi sous la forme 1,5 ou 1.5, sans séparateur de milliers</translation></message>
    <message><source>%1 is outside %2 to %3</source><translation>%1 est hors de l&apos;intervalle de %2 à %3</translation></message>
    <message><source>Not done: %1</source><translation>Non fait : %1</translation></message>
</context>
<context>
    <name>Series</name>
    <message><source>line %1 “%2”: %3</source><translation>ligne %1 « %2 » : %3</translation></message>
    <message><source>no numbers</source><translation>aucun nombre</translation></message>
    <message><source>Nothing pasted: the clipboard holds no rows</source><translation>Rien n&apos;est collé : le presse-papiers ne contient aucune ligne</translation></message>
    <message><source>Rows pasted: %1; lines skipped: %2 (the first, %3)</source><translation>Lignes collées : %1 ; lignes ignorées : %2 (la première, %3)</translation></message>
    <message><source>Nothing pasted; lines that could not be read: %1 (the first, %2)</source><translation>Rien n&apos;est collé ; lignes illisibles : %1 (la première, %2)</translation></message>
    <message><source>one cell where two are needed</source><translation>une seule cellule là où il en faut deux</translation></message>
    <message><source>a value that is not finite</source><translation>une valeur qui n&apos;est pas finie</translation></message>
    <message><source>no cell for the column “%1”</source><translation>aucune cellule pour la colonne « %1 »</translation></message>
    <message><source>“%1” is not a time or a number</source><translation>« %1 » n&apos;est ni un temps ni un nombre</translation></message>
</context>
<context>
    <name>Reach</name>
    <message><source>Reach:</source><translation>Bief :</translation></message>
    <message><source>The reach this window shows; choose another to show it here</source><translation>Le bief que montre cette fenêtre ; choisissez-en un autre pour le montrer ici</translation></message>
</context>
<context>
    <name>Meshing</name>
    <message><source>A guide line is the line of the points of one name (“rg”, “rd”, ...) along the reach; only the names every cross-section has are offered. Between two cross-sections the mesher joins the points of the same name, and the new cross-sections follow the two guide lines chosen here. “un” and “np” are the lines through the first and the last point of each cross-section.</source><translation>Une ligne directrice est la ligne des points d&apos;un même nom (« rg », « rd », ...) le long du bief ; seuls les noms que toutes les sections en travers portent sont proposés. Entre deux sections en travers, le mailleur relie les points de même nom, et les nouvelles sections en travers suivent les deux lignes directrices choisies ici. « un » et « np » sont les lignes passant par le premier et le dernier point de chaque section en travers.</translation></message>
</context>
</TS>
