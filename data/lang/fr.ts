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
</context>
</TS>
