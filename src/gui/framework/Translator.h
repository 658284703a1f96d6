#pragma once

#include <QLocale>
#include <QString>
#include <optional>

class QCoreApplication;
class QTranslator;

// The translation file for the configured language ("" for the system's,
// "en" or "fr"), found in the installation directory; none for English.
std::optional<QString> translation_file(const QString& lang, const QLocale& system, const QString& install);

// Installs the translator of that language on the application (an empty one
// when there is no file or it does not load), logging what it loads.
QTranslator* install_translator(QCoreApplication& app, const QString& lang, const QString& install);
