/*
 * Chooses the translation files for a language setting and installs a translator for each.
 * language() reduces the setting to French or nothing, and the two file functions turn that into a
 * path without checking that the file exists. install_file() installs a translator even when it
 * has no file, so the caller gets two in either case.
 */
#include "gui/framework/Translator.h"

#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The one translated language, when it is the chosen one.
std::optional<QString> language(const QString& lang, const QLocale& system)
{
    // With no setting, the system locale's part before the underscore decides: "fr_CA" gives "fr",
    // while "en_US" gives "en" and so no file. An explicit setting must be exactly "fr".
    const QString chosen = lang.isEmpty() ? system.name().section(QLatin1Char('_'), 0, 0) : lang;
    if (lang.isEmpty() ? chosen.contains(QLatin1String("fr")) : chosen == QLatin1String("fr"))
        return QStringLiteral("fr");
    return std::nullopt;
}

QTranslator* install_file(QCoreApplication& app, const std::optional<QString>& file)
{
    // The application owns the translator and deletes it.
    auto* translator = new QTranslator(&app);
    if (file) {
        logger::info(QStringLiteral("Load lang file: %1").arg(*file));
        if (!translator->load(*file))
            logger::error(QStringLiteral("Failed to load translate file"));
    }
    // A translator with nothing loaded finds no text, so Qt goes on to the next one or falls back
    // to the source text.
    app.installTranslator(translator);
    return translator;
}

}

std::optional<QString> translation_file(const QString& lang, const QLocale& system, const QString& install)
{
    if (const auto l = language(lang, system))
        return QDir(install).filePath(QStringLiteral("lang/%1.qm").arg(*l));
    return std::nullopt;
}

std::optional<QString> qt_translation_file(const QString& lang, const QLocale& system)
{
    if (const auto l = language(lang, system))
        return QDir(QLibraryInfo::location(QLibraryInfo::TranslationsPath))
            .filePath(QStringLiteral("qtbase_%1.qm").arg(*l));
    return std::nullopt;
}

QList<QTranslator*> install_translator(QCoreApplication& app, const QString& lang, const QString& install)
{
    const QLocale system = QLocale::system();
    // The last installed is asked first: ours, after Qt's, keep their words
    // for the standard buttons they also name ("Discard").
    QTranslator* qt = install_file(app, qt_translation_file(lang, system));
    // Ours is installed second but returned first; moving the Qt call into this list after ours
    // would reverse the priority.
    return { install_file(app, translation_file(lang, system, install)), qt };
}
