#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

class QCoreApplication;
class QTranslator;

// The translation file for the configured language ("" for the system's,
// "en" or "fr"), found in the installation directory; none for English.
std::optional<QString> translation_file(const QString& lang, const QLocale& system, const QString& install);

// Qt's own catalogue of that language (standard buttons, file dialogs), from
// Qt's translations directory; none for English.
std::optional<QString> qt_translation_file(const QString& lang, const QLocale& system);

// Installs the translators of that language on the application, ours first
// then Qt's (an empty one when there is no file or it does not load),
// logging what it loads; returns them, ours first.
QList<QTranslator*> install_translator(QCoreApplication& app, const QString& lang, const QString& install);
