/*
 * Keeps the user's settings in an SQLite store: single values as text under a key in the table
 * data, solvers and Strickler coefficients in tables of their own. The constructor fills in
 * defaults, load opens the store, and _load then overwrites only what it can read, so a missing
 * key leaves its default standing. _save writes the settings back and rebuilds the two list tables
 * from memory. The setters for the last study, the clean close, the figure size and the last
 * solver write their keys at once through write_key, which leaves the commit to its caller.
 */
#include "core/config/Config.h"

#include "core/solver/Orva8.h"
#include "core/solver/SolverRegistry.h"
#include "core/sql/SQLSubModel.h"
#include "core/tools/Logger.h"

#include <QDir>
#include <QStandardPaths>

namespace {

#if defined(Q_OS_WIN)
const QString exe_suffix = QStringLiteral(".exe");
#else
const QString exe_suffix;
#endif

// _load compares with exactly "True", so a change of spelling here would make stored settings read
// back as false.
QString bool_text(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The nine values are bound by position: the three paths come before the three commands, in the
// order input, solver, output. Migration and _save both use this statement, and _load selects the
// columns in the same order.
const QString insert_solver
    = QStringLiteral("INSERT INTO solver(type, name, description, path_input, path_solver, path_output, "
                     "cmd_input, cmd_solver, cmd_output) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

}

// _update returns early when the stored version equals this one, so a new step in migrate takes
// effect only once this text changes too.
const QString Config::_version = QStringLiteral("0.0.5");

Config::Config() { set_defaults(); }

Config::~Config() = default;

// Runs in the constructor, so a Config has a usable solver before a store is opened. The list is
// replaced, not extended.
void Config::set_defaults()
{
    auto orva = std::make_shared<Orva8>(QStringLiteral("default-orva"));
    orva->set_description(QStringLiteral("Default Tavelo2 orva 8 version"));
    // Quoted, so an installation directory with blanks stays one word.
    orva->set_solver(
        QString(), QStringLiteral("\"@install_dir/orva8/orva") + exe_suffix + QStringLiteral("\" @args @input"));
    _solvers = { orva };
}

std::unique_ptr<Config> Config::load(const QString& path)
{
    auto conf = std::make_unique<Config>();
    logger::info(QStringLiteral("Configuration file : ") + path);
    conf->open_configuration(path);
    return conf;
}

QString Config::directory()
{
    // This location is shared by the applications of the user, hence the subdirectory.
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                            .filePath(QStringLiteral("tavelo"));
    QDir().mkpath(dir);
    return QDir::toNativeSeparators(dir);
}

QString Config::filename()
{
    return QDir::toNativeSeparators(QDir(directory()).filePath(QStringLiteral("config.sqlite3")));
}

std::vector<std::pair<QString, QString>> Config::languages()
{
    // Each language in its own name: the one a reader of it looks for.
    return { { QStringLiteral("System"), QString() }, { QStringLiteral("English"), QStringLiteral("en") },
        { QStringLiteral("Français"), QStringLiteral("fr") } };
}

// Writes the schema and the version but no settings: the rows of data appear when write_key first
// stores them.
void Config::_create()
{
    execute(QStringLiteral("CREATE TABLE info(key TEXT NOT NULL UNIQUE, value TEXT NOT NULL)"));
    execute(QStringLiteral("INSERT INTO info VALUES ('version', ?)"), { _version });
    // The UNIQUE key is what write_key and the migration rely on: INSERT OR IGNORE skips a key
    // only because a second row would break that constraint.
    execute(QStringLiteral("CREATE TABLE data(key TEXT NOT NULL UNIQUE, value TEXT NOT NULL)"));
    execute(QStringLiteral("CREATE TABLE solver(type TEXT NOT NULL, name TEXT NOT NULL UNIQUE, "
                           "description TEXT NOT NULL, path_input TEXT NOT NULL, "
                           "path_solver TEXT NOT NULL, path_output TEXT NOT NULL, "
                           "cmd_input TEXT NOT NULL, cmd_solver TEXT NOT NULL, "
                           "cmd_output TEXT NOT NULL)"));
    execute(QStringLiteral("CREATE TABLE stricklers(name TEXT NOT NULL UNIQUE, "
                           "comment TEXT NOT NULL, minor REAL NOT NULL, medium REAL NOT NULL)"));
    commit();
}

// Compares the stored version with the program's and, when they differ, runs the migration steps
// before stamping the new version. The steps and the stamp share one commit, so a run cut short
// before it finds the old version again next time.
void Config::_update()
{
    const auto row = execute(QStringLiteral("SELECT value FROM info WHERE key = 'version'"));
    const QString stored = row ? row->value(0).toString() : QString();
    if (stored == _version)
        return;
    logger::info(QStringLiteral("Configuration file update from %1 to %2...").arg(stored, _version));
    if (const auto release = SQLSubModel::release_of(stored))
        migrate(*release);
    execute(QStringLiteral("UPDATE info SET value = ? WHERE key = 'version'"), { _version });
    commit();
}

// A failing statement (a solver name that exists already) is logged by the
// store and the migration goes on.
void Config::migrate(int release)
{
    const QString command = QStringLiteral(" @args @input");
    // The steps add up instead of excluding each other: a store of release 3 skips the first two
    // and runs those for 4 and 5, while one of release 1 runs all four. Their order matters, as
    // later steps change what earlier ones inserted.
    if (release < 2)
        execute(insert_solver,
            { QStringLiteral("orva8"), QStringLiteral("default-orva"), QStringLiteral("Default Tavelo2 orva 8 version"),
                QString(), QString(), QString(), QString(),
                QStringLiteral("@install_dir/orva/orva") + exe_suffix + command, QString() });
    // A key that is there already keeps its value, here and in the next step.
    if (release < 3) {
        execute(QStringLiteral("INSERT OR IGNORE INTO data(key, value) VALUES ('last_study', '')"));
        execute(QStringLiteral("INSERT OR IGNORE INTO data(key, value) VALUES ('close_correctly', 'True')"));
    }
    if (release < 4)
        execute(QStringLiteral("INSERT OR IGNORE INTO data(key, value) VALUES ('last_solver_name', '')"));
    if (release < 5) {
        // Moves the default solver from the directory orva to orva8, including the row the first
        // step may just have inserted. The row is found by its name, so a solver under another
        // name keeps its command.
        execute(QStringLiteral("UPDATE solver SET cmd_solver = ? WHERE name = 'default-orva'"),
            { QStringLiteral("@install_dir/orva8/orva") + exe_suffix + command });
        execute(insert_solver,
            { QStringLiteral("orva_fake7"), QStringLiteral("default-orva-fake-7"),
                QStringLiteral("Default Tavelo2 orva fake version 7"), QString(), QString(), QString(), QString(),
                QStringLiteral("@install_dir/orva8/orva_as7") + exe_suffix + command, QString() });
    }
}

void Config::_load()
{
    // When the query fails the fields keep their defaults, and a key not known here is passed
    // over.
    if (const auto rows = execute_all(QStringLiteral("SELECT key, value FROM data"))) {
        for (int r = 0; r < rows->size(); ++r) {
            const QString key = rows->at(r, 0).toString();
            const QString value = rows->at(r, 1).toString();
            if (key == QLatin1String("backup_enable"))
                backup_enable = value == QLatin1String("True");
            else if (key == QLatin1String("backup_frequence"))
                backup_frequence = value;
            else if (key == QLatin1String("editor"))
                editor = value;
            else if (key == QLatin1String("lang"))
                lang = value;
            else if (key == QLatin1String("last_study"))
                last_study = value;
            else if (key == QLatin1String("close_correctly"))
                close_correctly = value == QLatin1String("True");
            else if (key == QLatin1String("last_solver_name"))
                last_solver_name = value;
            else if (key == QLatin1String("debug"))
                debug = value == QLatin1String("True");
            else if (key == QLatin1String("figure_width") && value.toDouble() > 0)
                figure_width_mm = value.toDouble();
            else if (key == QLatin1String("figure_height") && value.toDouble() > 0)
                figure_height_mm = value.toDouble();
            else if (key == QLatin1String("figure_dpi") && value.toInt() > 0)
                figure_dpi = value.toInt();
            else if (key == QLatin1String("figure_keep_ratio"))
                figure_keep_ratio = value == QLatin1String("True");
        }
    }

    if (const auto rows
        = execute_all(QStringLiteral("SELECT type, name, description, path_input, path_solver, path_output, "
                                     "cmd_input, cmd_solver, cmd_output FROM solver ORDER BY rowid"))) {
        // Cleared only once the rows are at hand: a failed query leaves the default solver in
        // place.
        _solvers.clear();
        const auto& registry = solver_type_list();
        for (int r = 0; r < rows->size(); ++r) {
            const auto type = registry.constFind(rows->at(r, 0).toString());
            if (type == registry.constEnd())
                continue;
            // The registry makes a solver from its type name, and the cast gives null for one that
            // is not run by command line, which has no use for the paths and commands read below.
            auto solver = std::dynamic_pointer_cast<CommandLineSolver>(type->make(rows->at(r, 1).toString()));
            if (!solver)
                continue;
            solver->set_description(rows->at(r, 2).toString());
            // Each path pairs with the command three columns further on: 3 with 6 for the input, 4
            // with 7 for the solver, 5 with 8 for the output.
            solver->set_input(rows->at(r, 3).toString(), rows->at(r, 6).toString());
            solver->set_solver(rows->at(r, 4).toString(), rows->at(r, 7).toString());
            solver->set_output(rows->at(r, 5).toString(), rows->at(r, 8).toString());
            _solvers.push_back(solver);
        }
    }

    // A fresh list, so a load does not append to coefficients held before.
    stricklers = std::make_shared<StricklersList>();
    if (const auto rows = execute_all(
            QStringLiteral("SELECT name, comment, minor, medium, rowid AS id FROM stricklers ORDER BY rowid"))) {
        // Inserting at the current length keeps the rowid order, which is the list order that
        // _save wrote.
        for (int r = 0; r < rows->size(); ++r)
            stricklers->insert(stricklers->len(),
                std::make_shared<Stricklers>(std::nullopt, rows->at(r, 0).toString(), rows->at(r, 1).toString(),
                    rows->real(r, 2), rows->real(r, 3)));
    }
    log_no_values();
}

// Inserts the key when it is missing, then updates it, so both a new and an existing key end with
// the given value. There is no commit here: several keys can go to disk together.
void Config::write_key(const QString& key, const QString& value)
{
    execute(QStringLiteral("INSERT OR IGNORE INTO data(key, value) VALUES (?, ?)"), { key, value });
    execute(QStringLiteral("UPDATE data SET value = ? WHERE key = ?"), { value, key });
}

void Config::save() { _save(); }

// Saves in three commits: settings, solvers, coefficients. The figure size is not among the
// settings written here, since set_figure_size stores it by itself.
void Config::_save()
{
    write_key(QStringLiteral("backup_enable"), bool_text(backup_enable));
    write_key(QStringLiteral("backup_frequence"), backup_frequence);
    write_key(QStringLiteral("editor"), editor);
    write_key(QStringLiteral("lang"), lang);
    write_key(QStringLiteral("last_study"), last_study);
    write_key(QStringLiteral("close_correctly"), bool_text(close_correctly));
    write_key(QStringLiteral("debug"), bool_text(debug));
    write_key(QStringLiteral("last_solver_name"), last_solver_name);
    commit();

    // Emptying and refilling rebuilds the table in list order and drops removed solvers. Both
    // belong to one commit, so the emptied table is not committed by itself.
    execute(QStringLiteral("DELETE FROM solver"));
    for (const ConfigSolverPtr& solver : _solvers)
        execute(insert_solver,
            { solver->type(), solver->name(), solver->description(), solver->path_input(), solver->path_solver(),
                solver->path_output(), solver->cmd_input(), solver->cmd_solver(), solver->cmd_output() },
            true);
    commit();

    execute(QStringLiteral("DELETE FROM stricklers"));
    // No columns are named in the insertion, so the values must follow the column order given in
    // _create.
    for (const StricklersPtr& s : stricklers->stricklers())
        execute(QStringLiteral("INSERT INTO stricklers VALUES (?, ?, ?, ?)"),
            { s->name(), s->comment(), s->minor(), s->medium() });
    commit();
}

// Puts back the mark that set_last_study takes away. A run that ends between the two calls leaves
// False on disk.
void Config::set_close_correctly()
{
    close_correctly = true;
    write_key(QStringLiteral("close_correctly"), bool_text(true));
    commit();
}

void Config::set_last_study(const std::optional<QString>& path)
{
    if (!path || path->isEmpty())
        return;
    last_study = *path;
    close_correctly = false;
    // The path and the lowered mark are committed together, so the store does not pair a new study
    // with the mark of the one before.
    write_key(QStringLiteral("last_study"), last_study);
    write_key(QStringLiteral("close_correctly"), bool_text(false));
    commit();
}

void Config::set_figure_size(double width_mm, double height_mm, int dpi, bool keep_ratio)
{
    figure_width_mm = width_mm;
    figure_height_mm = height_mm;
    figure_dpi = dpi;
    figure_keep_ratio = keep_ratio;
    write_key(QStringLiteral("figure_width"), QString::number(width_mm));
    write_key(QStringLiteral("figure_height"), QString::number(height_mm));
    write_key(QStringLiteral("figure_dpi"), QString::number(dpi));
    write_key(QStringLiteral("figure_keep_ratio"), bool_text(keep_ratio));
    commit();
}

void Config::update_last_solver_used(const QString& name)
{
    last_solver_name = name;
    write_key(QStringLiteral("last_solver_name"), name);
}
