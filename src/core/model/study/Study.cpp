/*
 * Ties the study's own facts, kept as key and value rows in the info table, to the river that
 * holds the rest of its data, and moves both between memory and a database file. Opening connects,
 * migrates an older file, reads the info rows, loads the river, restores the chosen reach and only
 * then commits. Saving has three steps: the statements are recorded from memory, a StudySave
 * writes them, and end_save brings the study back in line with the result. One SavedStatus is
 * shared with the river, and its change count tells whether edits arrived while a save was being
 * written.
 */
#include "core/model/study/Study.h"

#include "core/checker/StudyBoundaryConditionChecker.h"
#include "core/checker/StudyFrictionChecker.h"
#include "core/checker/StudyGeometryChecker.h"
#include "core/checker/StudyHydraulicStructuresChecker.h"
#include "core/checker/StudyInitialConditionsChecker.h"
#include "core/checker/StudyNetworkReachChecker.h"
#include "core/checker/StudySedimentLayersChecker.h"

#include "core/tools/Exceptions.h"
#include "core/tools/RegularFile.h"
#include "core/tools/TimeTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <array>
#include <cmath>

namespace {

// The order matters: record_schema, read_info and record_rows address these keys by index. The
// first three are texts and the last three are timestamps, which read_info reaches as 3 + i.
const QString info_keys[] = { QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("time_system"),
    QStringLiteral("date"), QStringLiteral("creation_date"), QStringLiteral("last_save_date") };
// Younger than the others: a file may lack it.
const QString gis_crs_key = QStringLiteral("gis_crs");
// Younger still: the id of the chosen reach, and the last meshing's options
// as a JSON object.
const QString current_reach_key = QStringLiteral("current_reach");
const QString last_meshing_key = QStringLiteral("last_meshing");

QString meshing_text(const std::optional<MeshingOptions>& options)
{
    // No options become an empty text, which is no JSON object, so meshing_of turns it back into
    // no options.
    if (!options)
        return QString();
    const QJsonObject object { { QStringLiteral("step"), options->step },
        { QStringLiteral("first"), options->limites.first }, { QStringLiteral("last"), options->limites.second },
        { QStringLiteral("begin_line"), options->directrices.first },
        { QStringLiteral("end_line"), options->directrices.second }, { QStringLiteral("lm"), options->lm },
        { QStringLiteral("linear"), options->linear } };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A text that is no such object (a damaged or hand-edited file) is no
// options: the dialog then offers its defaults.
std::optional<MeshingOptions> meshing_of(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    MeshingOptions options;
    // A missing or non-numeric step falls back to the default, and so does one that is zero,
    // negative or not finite, as the test below drops it.
    const double step = object.value(QStringLiteral("step")).toDouble(options.step);
    if (std::isfinite(step) && step > 0)
        options.step = step;
    // Either limit becomes -1 when it is missing or not a whole number.
    options.limites
        = { object.value(QStringLiteral("first")).toInt(-1), object.value(QStringLiteral("last")).toInt(-1) };
    options.directrices = { object.value(QStringLiteral("begin_line")).toString(options.directrices.first),
        object.value(QStringLiteral("end_line")).toString(options.directrices.second) };
    // Only 1, 2 and 3 are accepted; a stored 4 leaves the default in place.
    const int lm = object.value(QStringLiteral("lm")).toInt(options.lm);
    if (lm >= 1 && lm <= 3)
        options.lm = lm;
    options.linear = object.value(QStringLiteral("linear")).toBool(options.linear);
    return options;
}

// The shortest decimal text that reads back as the same number, always
// with a fraction ("0.0"), as older files store them.
QString timestamp_text(const QDateTime& date)
{
    QString text = QString::number(timestamp(date), 'f', QLocale::FloatingPointShortest);
    // A whole number comes out without a point, so 0 gives "0" and is completed to "0.0".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QDateTime from_timestamp(double seconds)
{
    // Rounds to the nearest millisecond instead of cutting off: 1.0006 seconds is 1000.6 ms and
    // becomes 1001.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)));
}

}

const QString Study::_version = QStringLiteral("0.0.10");

Study::Study()
    : _status(std::make_shared<SavedStatus>())
    , _date(QDateTime::fromMSecsSinceEpoch(0))
    , _creation_date(QDateTime::currentDateTime())
    , _last_save_date(_creation_date)
    , _river(std::make_shared<River>(_status))
{
}

Study::~Study() = default;

const std::vector<SqlSchema>& Study::_sub_classes()
{
    static const std::vector<SqlSchema> classes { SQLSubModel::schema_of<River>() };
    return classes;
}

Checkers Study::checkers()
{
    return { std::make_shared<StudyNetworkReachChecker>(), std::make_shared<StudyGeometryChecker>(),
        std::make_shared<StudyBoundaryConditionChecker>(), std::make_shared<StudyFrictionChecker>(),
        std::make_shared<StudyInitialConditionsChecker>(), std::make_shared<StudyHydraulicStructuresChecker>(),
        std::make_shared<StudySedimentLayersChecker>() };
}

std::unique_ptr<Study> Study::new_(const QString& name, const QString& description)
{
    auto study = std::make_unique<Study>();
    study->set_name(name);
    study->set_description(description);
    return study;
}

void Study::set_name(const QString& name)
{
    _name = name;
    _status->modified();
}

void Study::set_description(const QString& description)
{
    _description = description;
    _status->modified();
}

void Study::set_date(const QDateTime& date)
{
    _date = date;
    _status->modified();
}

void Study::set_gis_crs(const QString& crs)
{
    _gis_crs = crs;
    _status->modified();
}

RiverReachPtr Study::current_reach() const { return _river->current_reach(); }

void Study::set_current_reach(RiverReachPtr reach) { _river->set_current_reach(std::move(reach)); }

// Writes the choice straight into the open file, outside the save cycle and without marking the
// study modified. REPLACE relies on the UNIQUE key and also covers a file that lacks the row. No
// chosen reach is stored as an empty text, which read_current_reach takes as none. Returns false
// when the study has no file or no open connection.
bool Study::remember_current_reach()
{
    if (!_filename || _filename->isEmpty() || !is_open())
        return false;
    const RiverReachPtr& chosen = _river->chosen_reach();
    // One row in its own transaction: the study's rows are not touched.
    return _run(QStringLiteral("INSERT OR REPLACE INTO info(key, value) VALUES (?, ?)"),
               { current_reach_key, chosen ? QString::number(chosen->id()) : QString() }, nullptr)
        && commit();
}

// Does not mark the study modified; the options reach a file when record_schema next records the
// info rows.
void Study::set_last_meshing(const MeshingOptions& options) { _last_meshing = options; }

void Study::use_time()
{
    _time_system = QStringLiteral("time");
    _status->modified();
}

void Study::use_date(const QDateTime& date)
{
    _time_system = QStringLiteral("date");
    _date = date;
    _status->modified();
}

QString Study::old_directory(const QString& path)
{
    // The directory is made absolute first, so a relative path is resolved against the current
    // directory: "/a/b.x" gives "/a/_TAVELO_/__old__".
    return QFileInfo(path).absoluteDir().filePath(QStringLiteral("_TAVELO_/__old__"));
}

// Records the statements that build an empty study file: the info table with all its keys, then
// the river's tables. Every key in info_keys needs its row here, because record_rows only updates,
// and an UPDATE without a matching row changes nothing.
void Study::record_schema(const SqlExec& execute) const
{
    execute(QStringLiteral("CREATE TABLE info(key TEXT NOT NULL UNIQUE, value TEXT NOT NULL)"));
    execute(QStringLiteral("INSERT INTO info(key, value) VALUES ('version', ?)"), { _version });
    const QString insert = QStringLiteral("INSERT INTO info(key, value) VALUES (?, ?)");
    execute(insert, { info_keys[0], QString() });
    execute(insert, { info_keys[1], QString() });
    execute(insert, { info_keys[2], _time_system });
    execute(insert, { info_keys[3], timestamp_text(_date) });
    execute(insert, { info_keys[4], timestamp_text(_creation_date) });
    execute(insert, { info_keys[5], timestamp_text(_last_save_date) });
    // This key and the two others outside info_keys get their final values here, since record_rows
    // does not touch them.
    execute(insert, { gis_crs_key, _gis_crs });
    // The river's own choice: the only enabled reach is current anyway.
    const RiverReachPtr& chosen = _river->chosen_reach();
    execute(insert, { current_reach_key, chosen ? QString::number(chosen->id()) : QString() });
    execute(insert, { last_meshing_key, meshing_text(_last_meshing) });
    SQLSubModel::_create_submodel(execute, _sub_classes());
}

// Brings an older file to the current version inside the connection's pending changes; open()
// commits them once everything has loaded. A file of the same version returns early and is left as
// it is.
void Study::_update()
{
    const auto version = execute(QStringLiteral("SELECT value FROM info WHERE key = 'version'"));
    if (!version) {
        const QString why = last_error().isEmpty() ? QStringLiteral("its info table has no version") : last_error();
        throw FileFormatError(path(), QStringLiteral("not a study file: ") + why);
    }
    const QString stored = version->at(0).toString();
    if (stored == _version)
        return;
    // Only an older study is brought up to date: a newer one holds what this
    // program cannot know and would lose by rewriting it, and a version that
    // is no version is a damaged file.
    const auto parts = [](const QString& text) -> std::optional<std::array<long long, 3>> {
        // Accepts exactly three non-negative whole numbers: "0.0" and "0.0.x" are refused. The
        // trimmed() comparison is needed because toLongLong ignores surrounding spaces and would
        // let "0. 0.1" through.
        const QStringList fields = text.split(QLatin1Char('.'));
        if (fields.size() != 3)
            return std::nullopt;
        std::array<long long, 3> numbers {};
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            numbers[size_t(i)] = fields[i].toLongLong(&ok);
            if (!ok || numbers[size_t(i)] < 0 || fields[i].trimmed() != fields[i])
                return std::nullopt;
        }
        return numbers;
    };
    const auto found = parts(stored);
    if (!found)
        throw FileFormatError(path(), QStringLiteral("its version '%1' is no version: the study file is damaged").arg(stored));
    // Arrays compare number by number, so 0.0.9 counts as older than 0.0.10; compared as texts
    // they would sort the other way round.
    if (*found > *parts(_version))
        throw FileFormatError(path(),
            QStringLiteral("This study was written by a newer Tavelo (version %1): this one (version %2) does not "
                           "open it, so that it cannot lose what it does not know")
                .arg(stored, _version));
    logger::debug(QStringLiteral("Update database"));
    // The members get the version found in the file, from which each decides which of its
    // migrations apply.
    _update_submodel(stored, _sub_classes());
    execute(QStringLiteral("UPDATE info SET value = ? WHERE key = 'version'"), { _version });
}

// All six basic keys must be present and the three dates must be finite numbers, or a
// FileFormatError is thrown. Everything is checked in local arrays first, so a bad value leaves
// the members unchanged.
void Study::read_info(const QString& path)
{
    QString values[6];
    for (int i = 0; i < 6; ++i) {
        const auto row = execute(QStringLiteral("SELECT value FROM info WHERE key = ?"), { info_keys[i] });
        if (!row)
            throw FileFormatError(path, QStringLiteral("the study has no '%1' information").arg(info_keys[i]));
        values[i] = row->at(0).toString();
    }
    QDateTime dates[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The dates start at index 3: i = 1 reads values[4], the creation date.
        const double seconds = values[3 + i].toDouble(&ok);
        if (!ok || !std::isfinite(seconds))
            throw FileFormatError(
                path, QStringLiteral("the '%1' value '%2' is not a number").arg(info_keys[3 + i], values[3 + i]));
        dates[i] = from_timestamp(seconds);
    }
    set_name(values[0]);
    _description = values[1];
    _time_system = values[2];
    _date = dates[0];
    _creation_date = dates[1];
    _last_save_date = dates[2];
    const auto crs = execute(QStringLiteral("SELECT value FROM info WHERE key = ?"), { gis_crs_key });
    // A missing row is accepted for this key and the next, and gives an empty text or no options.
    _gis_crs = crs ? crs->at(0).toString() : QString();
    const auto meshing = execute(QStringLiteral("SELECT value FROM info WHERE key = ?"), { last_meshing_key });
    _last_meshing = meshing ? meshing_of(meshing->at(0).toString()) : std::nullopt;
}

// Must run after the river has loaded, because it looks the stored id up among the reaches. A
// missing row, an empty or non-numeric text, or an id that no reach has leaves the river without a
// chosen reach.
void Study::read_current_reach()
{
    const auto row = execute(QStringLiteral("SELECT value FROM info WHERE key = ?"), { current_reach_key });
    bool ok = false;
    const qint64 id = row ? row->at(0).toString().toLongLong(&ok) : 0;
    if (!ok)
        return;
    for (const RiverReachPtr& reach : _river->edges())
        if (reach->id() == id) {
            _river->set_current_reach(reach);
            return;
        }
}

// Returns a fully loaded study or throws. Any std::exception raised while loading leaves as a
// FileFormatError that names the path, after the connection has been closed.
std::unique_ptr<Study> Study::open(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw FileFormatError(path, not_regular_file(path).value_or(QStringLiteral("the file does not exist")));
    auto study = std::make_unique<Study>();
    try {
        if (!study->_connect(path, false))
            throw FileFormatError(path, QStringLiteral("it cannot be opened: ") + study->last_error());
        study->_update();
        study->read_info(path);
        // The river is loaded with this study's own status, so later edits in the river mark this
        // study.
        SqlData data;
        data.status = study->_status;
        study->_river = River::_db_load(SqlExec::running(*study), data);
        study->read_current_reach();
        study->log_no_values();
        // The migration is kept only now that the migrated file has loaded.
        if (!study->commit())
            throw FileFormatError(path, QStringLiteral("it cannot be written: ") + study->last_error());
    } catch (const FileFormatError&) {
        study->_disconnect();
        throw;
    } catch (const std::exception& e) {
        study->_disconnect();
        throw FileFormatError(path, QString::fromUtf8(e.what()));
    }
    study->_filename = path;
    // Loading goes through the setters, which mark the study; but what is
    // in memory is what the file holds: only a later edit is to be saved.
    study->_status->save();
    return study;
}

bool Study::save(const Progress& progress) { return _save(progress); }

// Runs the three steps in one call. An exception from the writing is passed on only after end_save
// has treated the save as failed, since the connection closed by begin_save has to be reopened and
// the old date put back.
bool Study::_save(const Progress& progress)
{
    const auto save = begin_save();
    if (!save)
        return false;
    bool written = false;
    try {
        written = save->write(progress);
    } catch (...) {
        end_save(*save, false);
        throw;
    }
    return end_save(*save, written);
}

// Records a full save to the study's own file, or returns null when it has none. The connection is
// closed from here until end_save, so each successful call needs its end_save.
std::unique_ptr<StudySave> Study::begin_save()
{
    if (!_filename || _filename->isEmpty()) {
        logger::error(QStringLiteral("The study has no file to save to"));
        return nullptr;
    }
    return record(*_filename, true, true);
}

// Records all rows for another path. As this is not the study's own file, the connection stays
// open and end_save will not mark the study as saved.
std::unique_ptr<StudySave> Study::begin_backup(const QString& path) { return record(path, true, false); }

// Turns the present state into recorded statements without writing them. With rows set to false
// only the schema part is recorded, and the last save date stays as it was.
std::unique_ptr<StudySave> Study::record(const QString& path, bool rows, bool own_file)
{
    auto save = std::make_unique<StudySave>();
    save->_path = path;
    save->_own_file = own_file;
    record_schema(SqlExec::recording(save->_schema));
    if (rows) {
        // Id 0 means that no save has made a copy yet, so this one starts a new series; end_save
        // raises the id after each save that copied.
        save->_new_series = _old_save_id == 0;
        save->_copy_id = _old_save_id;
        // The old date is kept before the new one replaces it, so that end_save can restore it if
        // the writing fails.
        save->_previous_save = _last_save_date;
        _last_save_date = QDateTime::currentDateTime();
        save->_recorded = record_rows(SqlExec::recording(save->_rows), _last_save_date);
        // Remembers how many changes the recorded rows include, for the comparison in end_save.
        if (own_file)
            save->_changes = _status->changes();
    }
    // Windows renames nothing over an open file.
    if (own_file)
        _disconnect();
    return save;
}

// Fills the info rows that record_schema inserted and then saves the river's data, so it has to
// run after the schema. The date is a parameter because a snapshot passes the existing one while a
// save passes the current time.
bool Study::record_rows(const SqlExec& execute, const QDateTime& last_save) const
{
    const QString values[6] = { _name, _description, _time_system, timestamp_text(_date),
        timestamp_text(_creation_date), timestamp_text(last_save) };
    for (int i = 0; i < 6; ++i)
        execute(QStringLiteral("UPDATE info SET value = ? WHERE key = ?"), { values[i], info_keys[i] });
    SqlData data;
    data.status = _status;
    return SQLSubModel::_save_objects(execute, std::array { _river }, data);
}

// Records a full copy while leaving the last save date alone, unlike begin_backup, which moves it
// to now.
std::unique_ptr<StudySave> Study::begin_snapshot(const QString& path) const
{
    auto save = std::make_unique<StudySave>();
    save->_path = path;
    record_schema(SqlExec::recording(save->_schema));
    save->_recorded = record_rows(SqlExec::recording(save->_rows), _last_save_date);
    return save;
}

// Completes a save begun by record(), whether or not it was written, and returns the `written` it
// was given.
bool Study::end_save(StudySave& save, bool written)
{
    if (save._copied)
        ++_old_save_id;
    // A failed save leaves the study with the file it had, and with the date
    // of the save that made it.
    if (!written && save._previous_save.isValid())
        _last_save_date = save._previous_save;
    if (save._own_file) {
        // Reopens the connection that record() closed, after a failure too; when no file exists at
        // the path there is nothing to connect to.
        if (QFileInfo::exists(save._path))
            _connect(save._path, false);
        // Clears the modified mark only if nothing was edited since recording: with 12 changes
        // recorded and 13 counted now, the last edit is not in the file and the study stays
        // modified.
        if (written && save._changes == _status->changes())
            _status->save();
    }
    return written;
}

int Study::sql_save_request_count() { return _count(); }

int Study::_count()
{
    SqlData data;
    data.status = _status;
    // The 6 stands for the info updates in record_rows; the statements of record_schema are not
    // counted.
    return _save_count(std::array { _river }, data) + 6;
}

void Study::close() { _close(); }

// Giving a path to a study that had none creates the file at once, with the schema but without the
// river's rows. Replacing one path by another, or clearing it, writes nothing.
void Study::set_filename(const std::optional<QString>& path)
{
    const bool had_file = _filename && !_filename->isEmpty();
    _filename = path;
    if (path && !had_file) {
        const auto save = record(*path, false, true);
        end_save(*save, save->write());
    }
    // Comes after end_save, which may have cleared the mark, so the study still asks for a full
    // save.
    _status->modified();
}
