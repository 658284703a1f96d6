#include "app/Entry.h"

#include "core/config/Config.h"
#include "core/scripts/Script3DST.h"
#include "core/scripts/ScriptTable.h"
#include "core/tools/Environment.h"
#include "core/tools/Logger.h"
#include "core/tools/RegularFile.h"
#include "core/tools/Timers.h"
#include "gui/framework/MessageBoxes.h"
#include "gui/framework/Translator.h"
#include "gui/mainwindow/ApplicationWindow.h"
#include "gui/view3d/View3D.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>

#include <unistd.h>

namespace {

// The exit status for a study named on the command line that cannot be
// opened, as the run script's.
constexpr int study_not_opened = 5;

bool names_a_study(const QString& arg)
{
    return QFileInfo(arg).suffix().compare(QLatin1String("tavelo"), Qt::CaseInsensitive) == 0;
}

// A study file handed over by the desktop (or typed) opens in the window.
bool is_study_file(const QString& arg) { return names_a_study(arg) && QFileInfo(arg).isFile(); }

// Why a study named on the command line cannot be opened.
QString why_not_a_study(const QString& arg)
{
    const QFileInfo file(arg);
    if (file.isSymLink() && !file.exists())
        return QStringLiteral("it is a link to nothing (%1)").arg(file.symLinkTarget());
    if (!file.exists())
        return QStringLiteral("no such file");
    if (file.isDir())
        return QStringLiteral("it is a folder");
    return QStringLiteral("it is not a regular file");
}

// Said on the console, and in a box when the desktop started the program
// (its launchers hand a startup token to an entry with StartupNotify, and
// there is no terminal to read the console in).
void refuse_study(const QString& arg, int& argc, char** argv)
{
    const QString text = QStringLiteral("Cannot open the study '%1': %2").arg(arg, why_not_a_study(arg));
    logger::error(logger_color_red() + text + logger_color_reset());
    const bool desktop = !::isatty(STDERR_FILENO)
        && (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") || qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    if (!desktop)
        return;
    QApplication app(argc, argv);
    QMessageBox::critical(nullptr, QStringLiteral("Tavelo"), text);
}

// QApplication keeps a reference to argc and may change it and argv as it removes its own options,
// so argc is passed by reference and must outlive the application object.
int start_gui(int& argc, char** argv, Config& conf, bool debug, const QString& study = {})
{
    // The switch only turns debug on; a configuration that already has it set keeps it in plain
    // gui mode.
    if (debug)
        conf.debug = true;
    QApplication app(argc, argv);
    // The application object has to exist first, and the translator must be in place before the
    // window is built, so that its texts come out in the chosen language.
    install_translator(app, conf.lang, install_dir());
    install_message_box_alerts();

    // The study asked for opens, not the last one of a session that ended
    // badly (or of another window still open).
    MainWindowQuestions questions;
    if (!study.isEmpty())
        questions.reopen = [](QWidget*, const QString&) { return false; };
    // The main window sets the log level from the debug switch.
    ApplicationWindow window(&conf, std::move(questions));
    window.show();
    if (!study.isEmpty())
        window.open_study(QFileInfo(study).absoluteFilePath());
    logger::debug(QStringLiteral("Qt version: %1").arg(QString::fromLatin1(qVersion())));
    logger::debug(QStringLiteral("Qt PrefixPath: %1").arg(QLibraryInfo::location(QLibraryInfo::PrefixPath)));
    logger::debug(
        QStringLiteral("Qt LibExecPath: %1").arg(QLibraryInfo::location(QLibraryInfo::LibraryExecutablesPath)));
    return app.exec();
}

}

void print_banner()
{
    for (QString line : text_lines_of(QDir(install_dir()).filePath(QStringLiteral("motd.txt")))) {
        // Trailing blanks and line ends go, so that the colour reset follows the text directly;
        // this is why `line` is a copy.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        logger::info(logger_color_blue() + line + logger_color_reset());
    }
    logger::info(QStringLiteral("version:  ") + logger_color_green() + get_version() + logger_color_reset());
    logger::info(QStringLiteral("license: Tavelo  Copyright (C) 2026  The Tavelo developers"));
    logger::info(QStringLiteral("license: This program comes with ABSOLUTELY NO WARRANTY."));
    logger::info(QStringLiteral("license: This is free software, and you are welcome to redistribute it"));
    logger::info(
        QStringLiteral("license: under the conditions of the GNU General Public License, version 3 or later."));
}

void usage(const QString& argv0)
{
    logger::info(QString());
    logger::info(QStringLiteral("Usage: %1 <script> <args...>").arg(argv0));
    logger::info(QString());
    logger::info(QStringLiteral("Available scripts:"));
    logger::info(QStringLiteral("\thelp\t\tDisplay this message"));
    logger::info(QStringLiteral("\tgui\t\tRun Tavelo graphics user interface (by default)"));
    logger::info(QStringLiteral("\tdebug\t\tRun Tavelo graphics user interface as debug mode (for developers)"));
    // The list comes from the same table that scripts are described in, so a new entry shows up
    // here without further change.
    for (const ScriptKind& kind : script_table())
        logger::info(QStringLiteral("\t%1\t\t%2").arg(kind.key, kind.description));
    logger::info(QString());
}

int tavelo_main(const QStringList& args, int argc, char** argv)
{
    // Scripts run without an application object; the one that shows a
    // window gets it from here.
    Script3DST::set_viewer([&argc, argv](const Scene3D& scene, const std::function<bool()>& close_requested) {
        show_scene_3d(scene, close_requested, argc, argv);
    });
    const std::unique_ptr<Config> loaded = Config::load();
    Config& conf = *loaded;
    print_banner();

    const QString key = args.size() > 1 ? args[1] : QStringLiteral("gui");
    int status = 0;
    if (key == QLatin1String("help")) {
        usage(args.value(0));
    } else if (key == QLatin1String("gui") || key == QLatin1String("debug")) {
        status = start_gui(argc, argv, conf, key == QLatin1String("debug"));
    } else if (is_study_file(key)) {
        status = start_gui(argc, argv, conf, false, key);
    } else if (names_a_study(key) && !find_script(key)) {
        refuse_study(key, argc, argv);
        return study_not_opened;
    } else {
        const ScriptKind* kind = find_script(key);
        if (!kind) {
            logger::error(
                logger_color_red() + QStringLiteral("Invalid script name '%1'").arg(key) + logger_color_reset());
            usage(args.value(0));
            return -1;
        }
        auto script = kind->make(nullptr, conf, args);
        try {
            status = script->run();
        } catch (const std::exception& error) {
            logger_exception(error);
            status = 1;
        }
        if (status != 0)
            script->usage();
    }
    display_timers();
    return status;
}
