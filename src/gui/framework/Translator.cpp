#include "gui/framework/Translator.h"

#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

std::optional<QString> translation_file(const QString& lang, const QLocale& system, const QString& install)
{
    const QString fr = QDir(install).filePath(QStringLiteral("lang/fr.qm"));
    if (lang.isEmpty()) {
        const QString language = system.name().section(QLatin1Char('_'), 0, 0);
        if (language.contains(QLatin1String("fr")))
            return fr;
        return std::nullopt;
    }
    if (lang == QLatin1String("fr"))
        return fr;
    return std::nullopt;
}

QTranslator* install_translator(QCoreApplication& app, const QString& lang, const QString& install)
{
    auto* translator = new QTranslator(&app);
    if (const auto file = translation_file(lang, QLocale::system(), install)) {
        logger::info(QStringLiteral("Load lang file: %1").arg(*file));
        if (!translator->load(*file))
            logger::error(QStringLiteral("Failed to load translate file"));
    }
    app.installTranslator(translator);
    return translator;
}
