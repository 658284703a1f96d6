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
    <message><source>Time (JJJ:HH:MM:SS)</source><translation>Temps (JJJ:HH:MM:SS)</translation></message>
    <message><source>Date (sec)</source><translation>Date (sec)</translation></message>
    <message><source>Date (ISO format)</source><translation>Date (format ISO)</translation></message>
</context>
<context>
    <name>MainWindow</name>
    <message><source>Summary</source><translation>Résumé</translation></message>
    <message><source>Checks</source><translation>Vérifications</translation></message>
    <message><source>Open debug window</source><translation>Ouvrir la fenêtre de débogage</translation></message>
    <message><source>Open SQLite debuging tool (&apos;sqlitebrowser&apos;)</source><translation>Ouvrir l&apos;outil de débogage SQLite (&apos;sqlitebrowser&apos;)</translation></message>
    <message><source>Activate this window</source><translation>Activer cette fenêtre</translation></message>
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
    <name>Checker</name>
    <message><source>Study network reach checker</source><translation>Vérification des biefs du réseau de l&apos;étude</translation></message>
    <message><source>Check if exists at least one reach for study</source><translation>Vérifie que l&apos;étude a au moins un bief</translation></message>
    <message><source>Study geometry checker</source><translation>Vérification de la géométrie de l&apos;étude</translation></message>
    <message><source>Check if exists geometry for each reach of study</source><translation>Vérifie que chaque bief de l&apos;étude a une géométrie</translation></message>
    <message><source>Orva network graph connectivity checker</source><translation>Vérification Orva de la connexité du réseau</translation></message>
    <message><source>Orva network graph cycle checker</source><translation>Vérification Orva des cycles du réseau</translation></message>
    <message><source>Check if the network graph is valid</source><translation>Vérifie que le graphe du réseau est valide</translation></message>
    <message><source>Orva geometry guide line checker</source><translation>Vérification Orva des lignes directrices</translation></message>
    <message><source>Check if exists geometry guide line is correctly defined for each reaches of the study</source><translation>Vérifie que les lignes directrices de la géométrie sont correctement définies pour chaque bief de l&apos;étude</translation></message>
</context>
</TS>
