/*
 * Runs SQL text with bound values on one SQLite connection and turns the result cells back into Qt
 * values. Single statements go through _step, which looks up the cached statement, binds, steps
 * and resets it; _run collects the rows it yields and _each shows them one at a time through
 * SqlReader. _run_batch replays recorded statements through the same cache with its own loop. In
 * both, the first write opens a transaction that stays open until commit(), rollback() or the end
 * of the connection. _close() commits what is pending, whereas _disconnect() drops it.
 */
#include "core/sql/SQL.h"

#include "core/sql/NoValueLog.h"
#include "core/sql/SqlBatch.h"
#include "core/sql/SqlReader.h"
#include "core/tools/Logger.h"
#include "core/tools/RegularFile.h"
#include "core/tools/Timers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <sqlite3.h>

namespace {

Timer execute_timer("SQL", "execute");

const QString quote = QStringLiteral("'");
const QString encoded_quote = QStringLiteral("&#39;");
// Static storage, so SQLite can be given this pointer without taking a copy.
const char16_t empty_text[] = u"";

void bind_text(sqlite3_stmt* stmt, int index, const QString& text, bool held);

// `index` counts from 1, as SQLite numbers its parameters. Text is the one kind that leaves the
// switch, because it needs the further choices below.
void bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    switch (sql_kind(value)) {
    case SqlKind::Null:
        sqlite3_bind_null(stmt, index);
        return;
    case SqlKind::Integer:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case SqlKind::Real:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case SqlKind::Blob: {
        const QByteArray bytes = value.toByteArray();
        // `bytes` dies when this block returns, before the statement is stepped, so SQLite has to
        // take its own copy.
        sqlite3_bind_blob(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        return;
    }
    case SqlKind::Text:
        break;
    }
    // A floating value that sql_kind classes as text is stored as a fixed text, since SQLite turns
    // a NaN bound as a double into NULL. The length leaves out the terminating zero.
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float) {
        sqlite3_bind_text(stmt, index, stored_nan, int(sizeof stored_nan) - 1, SQLITE_STATIC);
        return;
    }
    // Copying a QString shares its buffer, so this one points at the characters inside the
    // caller's value. The result of toString() belongs to this function alone, which is why
    // bind_text is told which of the two it got.
    const QString text
        = value.userType() == QMetaType::QString ? *static_cast<const QString*>(value.constData()) : value.toString();
    if (text.contains(QLatin1Char('\''))) {
        const QString stored = SQL::_db_format(text);
        // The encoded text is a local and must be copied. SQLite wants the length in bytes, two
        // per UTF-16 unit: "it's" is encoded to 8 units, so 16 is passed.
        sqlite3_bind_text16(stmt, index, stored.constData(), stored.size() * 2, SQLITE_TRANSIENT);
    } else {
        // A text held by the caller's value outlives the step, so SQLite may
        // read it in place.
        bind_text(stmt, index, text, value.userType() == QMetaType::QString);
    }
}

// `held`: the text outlives the step, so SQLite may read it in place. A null
// pointer would bind NULL, not the empty text.
void bind_text(sqlite3_stmt* stmt, int index, const QString& text, bool held)
{
    const void* data
        = text.isEmpty() ? static_cast<const void*>(empty_text) : static_cast<const void*>(text.constData());
    sqlite3_bind_text16(stmt, index, data, text.size() * 2, held || text.isEmpty() ? SQLITE_STATIC : SQLITE_TRANSIENT);
}

// How long SQLite keeps retrying a locked file before it gives up. Only open_configuration sets
// it; a connection made by _connect alone fails at once on a lock.
const int busy_timeout_ms = 5000;

QString column_text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The table and column each result column reads, and which is the row id.
std::shared_ptr<const SqlOrigin> origin_of(sqlite3_stmt* stmt, std::shared_ptr<NoValueLog> log)
{
    auto origin = std::make_shared<SqlOrigin>();
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        // An expression such as count(*) reads no table; an empty name is still added so that both
        // lists stay indexed by result column. The table and origin names need a SQLite built with
        // column metadata.
        origin->tables << column_text(sqlite3_column_table_name(stmt, c));
        const char* name = sqlite3_column_origin_name(stmt, c);
        const QString result_name = column_text(sqlite3_column_name(stmt, c));
        origin->columns << (name ? column_text(name) : result_name);
        // By its result name, so a table without an id column can name its
        // rows by "rowid AS id".
        if (origin->id_column < 0 && result_name == QLatin1String("id"))
            origin->id_column = c;
    }
    origin->log = std::move(log);
    return origin;
}

}

// Opens nothing. The log is shared because the origin attached to result rows holds it too, and
// those rows may outlive this object.
SQL::SQL()
    : _no_values(std::make_shared<NoValueLog>())
{
}

// Commits pending writes; a caller that wants them dropped calls rollback() first.
SQL::~SQL() { _close(); }

// "it's" becomes "it&#39;s". A text without a quote is returned as it is, so encoding an already
// encoded text changes nothing.
QString SQL::_db_format(const QString& text)
{
    if (!text.contains(QLatin1Char('\'')))
        return text;
    return QString(text).replace(quote, encoded_quote);
}

QString SQL::_db_decode(QString text)
{
    if (text.contains(encoded_quote))
        text.replace(encoded_quote, quote);
    return text;
}

void SQL::open_configuration(const QString& path)
{
    // SQLite creates a missing file but not its missing directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!_connect(path, true))
        return;
    // Programs started together share the file: each waits for the others'
    // writes instead of failing, and the whole opening is one write
    // transaction, so only one of them creates the schema and the defaults
    // and none reads a half-made file.
    sqlite3_busy_timeout(_db, busy_timeout_ms);
    // IMMEDIATE takes the write lock now. A plain BEGIN would take it at the first write, and two
    // programs could both find the file empty before then.
    const bool guarded = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!guarded)
        // A read-only file, or one another program holds too long: what it
        // holds still loads, so that no later save writes defaults over it.
        log_error(QStringLiteral("BEGIN IMMEDIATE"), QString::fromUtf8(sqlite3_errmsg(_db)));
    const auto tables = execute(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    // A count that fails gives no row and so is not taken for an empty file: the opening then goes
    // on to _update and _load, and writes no defaults.
    const bool empty = tables && tables->at(0).toInt() == 0;
    // Without the lock, an empty file may be one that another program is about to fill, so nothing
    // is created or loaded; the connection stays open.
    if (empty && !guarded)
        return;
    {
        // The hooks' own commits wait for the end of the opening, even when one throws.
        struct Held {
            bool& held;
            explicit Held(bool& h, bool on)
                : held(h)
            {
                held = on;
            }
            ~Held() { held = false; }
        } held(_hold_commits, guarded);
        if (empty) {
            _create();
            _save();
        } else {
            _update();
            _load();
        }
    }
    // Must come after the block above: while `held` is alive, commit() returns true without
    // committing.
    commit();
}

// Drops any earlier connection first, with its uncommitted writes, so a failed call leaves nothing
// open. `_db` and `_path` are set only on success and therefore agree.
bool SQL::_connect(const QString& path, bool create)
{
    _disconnect();
    // SQLite would open a FIFO or a device as well, and wait or read for ever.
    if (const auto refused = not_regular_file(path)) {
        log_error(QStringLiteral("open ") + path, *refused);
        return false;
    }
    // A connection is used by the thread that opened it only, so SQLite's
    // own lock around every call is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it carries the message.
        // The handle is null when it could not be allocated, and then only the code can be
        // explained.
        log_error(QStringLiteral("open ") + path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        // A handle from a failed open still has to be released; closing null does nothing.
        sqlite3_close_v2(db);
        return false;
    }
    _db = db;
    _path = path;
    _last_error.clear();
    return true;
}

void SQL::_disconnect()
{
    // Statements go before the connection: with any of them left, sqlite3_close_v2 would put off
    // the real close, and the rollback with it.
    for (sqlite3_stmt* stmt : qAsConst(_statements))
        sqlite3_finalize(stmt);
    _statements.clear();
    if (_db) {
        // Closing with a transaction open rolls it back.
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
    _path.clear();
}

void SQL::_close()
{
    if (!_db)
        return;
    commit();
    _disconnect();
}

void SQL::log_no_values() { _no_values->summary(); }

bool SQL::commit()
{
    logger::debug(QStringLiteral("SQL - commit"));
    // Autocommit is on when no transaction is open. Having nothing to commit, or being held back
    // during an opening, counts as success; having no database does not.
    if (!_db || sqlite3_get_autocommit(_db) || _hold_commits)
        return _db != nullptr;
    char* error = nullptr;
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, &error) != SQLITE_OK) {
        log_error(QStringLiteral("COMMIT"), QString::fromUtf8(error));
        sqlite3_free(error);
        return false;
    }
    return true;
}

void SQL::rollback()
{
    if (_db && !sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// The cache owns the returned statement until _disconnect(), so callers reset it and never
// finalize it. Each distinct text adds an entry, so changing values belong in parameters, not in
// the text.
sqlite3_stmt* SQL::prepared(const QString& statement)
{
    auto it = _statements.constFind(statement);
    if (it != _statements.constEnd())
        return *it;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v3(
        _db, statement.constData(), statement.size() * 2, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // An empty text or a lone comment prepares without error but gives no statement, hence the
    // second test.
    if (rc != SQLITE_OK || !stmt) {
        log_error(statement, QString::fromUtf8(sqlite3_errmsg(_db)));
        sqlite3_finalize(stmt);
        return nullptr;
    }
    _statements.insert(statement, stmt);
    return stmt;
}

// With no `rows`, the callback is empty and result rows are stepped over unread. Otherwise cells
// are appended row after row into one flat store.
bool SQL::_run(const QString& statement, SqlParams params, SqlRows* rows, bool only_first)
{
    if (!rows)
        return _step(statement, params, {});
    return _step(statement, params, [&](sqlite3_stmt* stmt) {
        const SqlReader reader(stmt);
        const int columns = reader.columns();
        // The shape and origin are set up at the first row and kept for the following ones. A
        // statement that yields no row leaves `*rows` untouched.
        if (rows->columns() != columns)
            *rows = SqlRows(columns, origin_of(stmt, _no_values));
        for (int c = 0; c < columns; ++c)
            rows->append(reader.value(c));
        // Stopping after the first row is reported by _step as success.
        return !only_first;
    });
}

// The reader looks at the statement's current row, so it must not be kept after the callback. The
// callback must not run the same statement text either: it would get the very statement being
// stepped from the cache.
bool SQL::_each(const QString& statement, SqlParams params, const std::function<void(const SqlReader&)>& row)
{
    return _step(statement, params, [&](sqlite3_stmt* stmt) {
        row(SqlReader(stmt, _no_values.get()));
        return true;
    });
}

bool SQL::_step(const QString& statement, SqlParams params, const std::function<bool(sqlite3_stmt*)>& on_row)
{
    if (logger::enabled_for(LogLevel::Debug))
        logger::debug(QStringLiteral("SQL - ") + statement);
    if (!_db) {
        log_error(statement, QStringLiteral("no database is open"));
        return false;
    }
    sqlite3_stmt* stmt = prepared(statement);
    if (!stmt)
        return false;
    // Writes gather in one transaction until commit(): a whole save is one.
    if (sqlite3_get_autocommit(_db) && !sqlite3_stmt_readonly(stmt)
        && sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log_error(statement, QString::fromUtf8(sqlite3_errmsg(_db)));
        return false;
    }
    // Values fill parameters 1, 2, 3 in order. A parameter left without a value reads as NULL,
    // since earlier bindings are cleared after each run.
    int index = 1;
    for (const QVariant& value : params)
        bind(stmt, index++, value);

    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (on_row && !on_row(stmt)) {
            // A callback that has seen enough is not an error, so the early stop is turned into a
            // normal end.
            rc = SQLITE_DONE;
            break;
        }
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        log_error(statement, QString::fromUtf8(sqlite3_errmsg(_db)));
    // The cached statement must be reset before it can be bound again. Clearing the bindings also
    // drops the pointers to texts bound in place, which may be gone once the caller's values are.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

// Call it before the first write: SQLite refuses to change the synchronous setting inside a
// transaction.
bool SQL::_unjournaled()
{
    char* error = nullptr;
    if (!_db
        || sqlite3_exec(_db, "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF", nullptr, nullptr, &error)
            != SQLITE_OK) {
        log_error(QStringLiteral("PRAGMA journal_mode"),
            error ? QString::fromUtf8(error) : QStringLiteral("no database is open"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool SQL::_run_batch(const SqlBatch& batch, const std::function<void()>& progress, bool stop_at_failure)
{
    if (!_db) {
        log_error(QStringLiteral("batch"), QStringLiteral("no database is open"));
        return false;
    }
    // Each distinct text is looked up once, not once per row; on first use,
    // as a statement may need the tables that the batch creates before it.
    std::vector<sqlite3_stmt*> statements(batch._statements.size(), nullptr);
    const bool trace = logger::enabled_for(LogLevel::Debug);

    bool ok = true;
    // Entries hold only a value count, so these cursors run through the whole batch. An entry with
    // 7, "a" and null moves kind by 3, number by 1 and text by 1; a following entry with 1.5 then
    // finds its value at number 1. Null takes a kind and nothing else.
    size_t kind = 0, number = 0, text = 0, blob = 0;
    for (const SqlBatch::Entry& entry : batch._entries) {
        const QString& statement = batch._statements[size_t(entry.statement)];
        // A reference to the slot, so the statement prepared below is found there by later entries
        // with the same text.
        sqlite3_stmt*& stmt = statements[size_t(entry.statement)];
        if (trace)
            logger::debug(QStringLiteral("SQL - ") + statement);
        // One that does not prepare stops the batch: its file is thrown away.
        if (!stmt && !(stmt = prepared(statement)))
            return false;
        // Tested for every entry, because a transaction can end midway: SQLite may roll it back by
        // itself on errors such as a full disk.
        if (sqlite3_get_autocommit(_db) && !sqlite3_stmt_readonly(stmt)
            && sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            log_error(statement, QString::fromUtf8(sqlite3_errmsg(_db)));
            return false;
        }
        for (int index = 1; index <= entry.values; ++index) {
            switch (batch._kinds[kind++]) {
            case SqlKind::Null:
                sqlite3_bind_null(stmt, index);
                break;
            case SqlKind::Integer:
                sqlite3_bind_int64(stmt, index, batch._numbers[number++].integer);
                break;
            case SqlKind::Real:
                sqlite3_bind_double(stmt, index, batch._numbers[number++].real);
                break;
            case SqlKind::Text:
                // The batch outlives the run and already holds encoded texts, so they are bound in
                // place without another look for quotes.
                bind_text(stmt, index, batch._texts[text++], true);
                break;
            case SqlKind::Blob: {
                const QByteArray& bytes = batch._blobs[blob++];
                sqlite3_bind_blob(stmt, index, bytes.constData(), bytes.size(), SQLITE_STATIC);
                break;
            }
            }
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE) {
            QString error = QString::fromUtf8(sqlite3_errmsg(_db));
            // Non-zero when the operating system gave a reason, which says more than SQLite's
            // general message.
            if (const int system = sqlite3_system_errno(_db))
                error += QStringLiteral(" (") + qt_error_string(system) + QLatin1Char(')');
            log_error(statement, error);
            ok = false;
            if (stop_at_failure) {
                for (sqlite3_stmt* other : statements)
                    if (other)
                        sqlite3_reset(other);
                return false;
            }
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // Also called after a failed statement when the batch goes on, so a full run makes
        // batch.size() calls.
        if (progress)
            progress();
    }
    return ok;
}

int SqlReader::columns() const { return sqlite3_column_count(_stmt); }
bool SqlReader::is_null(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
// SQLite converts other types, and NULL reads as 0; is_null() tells it from a stored 0.
qint64 SqlReader::integer(int column) const { return sqlite3_column_int64(_stmt, column); }
// Numbers are read directly and a text that parses is accepted, so "2.5" gives 2.5. NULL, a blob
// or a text like "abc" gives NaN, and is reported when the reader has a log.
double SqlReader::real(int column) const
{
    switch (sqlite3_column_type(_stmt, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(_stmt, column);
    case SQLITE_TEXT: {
        bool ok = false;
        const double value = text(column).toDouble(&ok);
        if (ok)
            return value;
        break;
    }
    default:
        break;
    }
    if (_no_values) {
        // Built only for a cell without a number, so ordinary reads don't pay for it. It serves
        // just for the names, hence no log.
        const auto origin = origin_of(_stmt, nullptr);
        const QVariant id = origin->id_column >= 0 ? value(origin->id_column) : QVariant();
        // value() calls real() only for a floating cell, which returns early above, so this cannot
        // recurse.
        _no_values->report(origin->tables.value(column), origin->columns.value(column), id, value(column));
    }
    return std::nan("");
}

QString SqlReader::text(int column) const
{
    // The file's own encoding: no conversion inside SQLite.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    // Asked after sqlite3_column_text, which may convert the cell; the size is then that of the
    // UTF-8 text.
    const int bytes = sqlite3_column_bytes(_stmt, column);
    // NULL and an empty text both come back as an empty, non-null QString.
    return bytes ? SQL::_db_decode(QString::fromUtf8(data, bytes)) : QString(QLatin1String(""));
}

QVariant SqlReader::value(int column) const
{
    switch (sqlite3_column_type(_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(integer(column)));
    case SQLITE_FLOAT:
        return QVariant(real(column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(_stmt, column));
        // Copies the bytes, since SQLite's pointer is valid only until the statement moves on or
        // is reset.
        return QVariant(QByteArray(data, sqlite3_column_bytes(_stmt, column)));
    }
    default:
        return QVariant();
    }
}

std::optional<SqlRow> SQL::execute(const QString& statement, SqlParams params, bool commit_after)
{
    auto result = execute_timer([&]() -> std::optional<SqlRow> {
        SqlRows rows;
        if (!_run(statement, params, &rows, true))
            return std::nullopt;
        // Comes before the test for rows, so an INSERT, which yields none, is still committed. Its
        // caller gets no value either way; _run tells success from failure.
        if (commit_after)
            commit();
        if (rows.empty())
            return std::nullopt;
        return rows.row(0);
    });
    // The timer wraps the function's own optional in another; both kinds of "no value" become one.
    return result ? *result : std::nullopt;
}

std::optional<SqlRows> SQL::execute_all(const QString& statement, SqlParams params, bool commit_after)
{
    auto result = execute_timer([&]() -> std::optional<SqlRows> {
        SqlRows rows;
        if (!_run(statement, params, &rows))
            return std::nullopt;
        if (commit_after)
            commit();
        return rows;
    });
    return result ? *result : std::nullopt;
}

// Const yet it records the message, which is why `_last_error` is mutable. A later success does
// not clear it; only the next failure or a new connection replaces it.
void SQL::log_error(const QString& statement, const QString& error) const
{
    _last_error = error;
    logger_exception(QStringLiteral("SQL - ") + statement + QStringLiteral(": ") + error);
}

void SQL::_create() { logger::warning(QStringLiteral("TODO: Create")); }
void SQL::_update() { logger::warning(QStringLiteral("TODO: Update")); }
void SQL::_save() { logger::warning(QStringLiteral("TODO: Save")); }
void SQL::_load() { logger::warning(QStringLiteral("TODO: LOAD")); }
