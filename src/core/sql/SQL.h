#pragma once

#include "core/sql/SqlRows.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
class SqlBatch;
class SqlReader;
class NoValueLog;

// One connection to one SQLite file. Values always travel as bound
// parameters; texts get the single-quote encoding on the way in and lose it
// on the way out, so files written by older versions read the same.
// Prepared statements are cached by their text: a save of a million rows
// prepares its insert once.
class SQL {
public:
    SQL();
    virtual ~SQL();
    SQL(const SQL&) = delete;
    SQL& operator=(const SQL&) = delete;

    bool is_open() const { return _db != nullptr; }
    // SQLite's text for the last failed statement, to explain a failure.
    const QString& last_error() const { return _last_error; }
    QString path() const { return _path; }

    // The first row; no value when there is none or on error.
    std::optional<SqlRow> execute(const QString& statement, SqlParams params = {}, bool commit = false);
    // Every row (maybe none); no value on error.
    std::optional<SqlRows> execute_all(const QString& statement, SqlParams params = {}, bool commit = false);

    // Runs one statement for its effect or its rows; the error is logged with
    // its trace and reported as false. Untimed: the save of a big study calls
    // it once per row. `rows` may be null when the rows are not wanted.
    bool _run(const QString& statement, SqlParams params, SqlRows* rows, bool only_first = false);
    // Hands each result row to `row` in place, without copying it.
    bool _each(const QString& statement, SqlParams params, const std::function<void(const SqlReader&)>& row);

    // Runs every statement of `batch` in order, in the open transaction (or
    // a new one), calling `progress` (when set) after each; a failing
    // statement is logged (with the system's reason when it gave one) and
    // the others still run, unless `stop_at_failure`: a file the batch makes
    // whole is lost at the first failure anyway, and on a full disk every
    // later row would fail alike. False when one failed.
    bool _run_batch(const SqlBatch& batch, const std::function<void()>& progress, bool stop_at_failure = false);
    // For a file nobody reads before it is complete, as a save's temporary
    // file: its journal stays in memory and SQLite syncs nothing; whoever
    // finishes the file syncs it once.
    bool _unjournaled();
    // Logs how many cells without a number the reads since the last call
    // found beyond those logged one by one.
    void log_no_values();

    bool commit();
    void rollback();
    void _close();

    static QString _db_format(const QString& text);
    static QString _db_decode(QString text);

    // The configuration's hooks; see open_configuration.
    virtual void _create();
    virtual void _update();
    virtual void _save();
    virtual void _load();

protected:
    // Opens a configuration-kind file: a new one gets _create then _save (the
    // defaults), an existing one _update then _load. Called by the derived
    // class's constructor, once its hooks exist.
    void open_configuration(const QString& path);

    // Connects to `path`; `create` allows SQLite to make the file.
    bool _connect(const QString& path, bool create);
    // Closes without committing what is pending.
    void _disconnect();

private:
    sqlite3_stmt* prepared(const QString& statement);
    // Runs one statement; `on_row` (when given) sees each result row and
    // returns false to stop.
    bool _step(const QString& statement, SqlParams params, const std::function<bool(sqlite3_stmt*)>& on_row);
    void log_error(const QString& statement, const QString& error) const;

    sqlite3* _db = nullptr;
    QString _path;
    QHash<QString, sqlite3_stmt*> _statements;
    mutable QString _last_error;
    std::shared_ptr<NoValueLog> _no_values;
    // While a configuration opens, its hooks' commits wait for the end.
    bool _hold_commits = false;
};
