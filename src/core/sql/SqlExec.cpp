/*
 * Gives the model code one way to issue statements, whichever mode it was built for. Each call
 * first offers its statement to set_aside, which counts or records it and reports that nothing is
 * left to run; otherwise the store runs it and progress is signalled, on failure too. Exactly one
 * of store, counts and batch is set, and all are borrowed pointers that must outlive this object
 * and its copies.
 */
#include "core/sql/SqlExec.h"

#include "core/sql/SQL.h"
#include "core/sql/SqlBatch.h"

SqlExec SqlExec::running(SQL& store, const Progress* progress)
{
    // An empty callback is stored as null, so done() needs to test only the pointer.
    return SqlExec(&store, nullptr, nullptr, progress && *progress ? progress : nullptr);
}

SqlExec SqlExec::counting(SaveCounts& counts) { return SqlExec(nullptr, &counts, nullptr, nullptr); }

SqlExec SqlExec::recording(SqlBatch& batch) { return SqlExec(nullptr, nullptr, &batch, nullptr); }

bool SqlExec::set_aside(const QString& statement, SqlParams params) const
{
    if (_counts)
        count(statement);
    else if (_batch)
        _batch->add(statement, params);
    else
        return false;
    return true;
}

void SqlExec::count(const QString& statement) const
{
    // The first word found anywhere in the text decides, so an "INSERT ... ON CONFLICT DO UPDATE"
    // counts once, as an insert.
    if (statement.contains(QLatin1String("insert"), Qt::CaseInsensitive))
        ++_counts->insert;
    else if (statement.contains(QLatin1String("update"), Qt::CaseInsensitive))
        ++_counts->update;
    else if (statement.contains(QLatin1String("delete"), Qt::CaseInsensitive))
        ++_counts->delete_;
    else
        ++_counts->other;
}

void SqlExec::done() const
{
    if (_progress)
        (*_progress)();
}

bool SqlExec::operator()(const QString& statement, SqlParams params) const
{
    if (set_aside(statement, params))
        return true;
    const bool ok = _store->_run(statement, params, nullptr);
    done();
    return ok;
}

std::optional<SqlRows> SqlExec::rows(const QString& statement, SqlParams params) const
{
    // A statement set aside yields an empty result, not a missing one: callers take a missing one
    // for an error.
    if (set_aside(statement, params))
        return SqlRows();
    SqlRows result;
    const bool ok = _store->_run(statement, params, &result);
    done();
    if (!ok)
        return std::nullopt;
    return result;
}

std::optional<SqlRow> SqlExec::row(const QString& statement, SqlParams params) const
{
    if (set_aside(statement, params))
        return std::nullopt;
    SqlRows result;
    const bool ok = _store->_run(statement, params, &result, true);
    done();
    if (!ok || result.empty())
        return std::nullopt;
    // The row is returned as its own vector, since the result it comes from ends with this call.
    return result.row(0);
}

bool SqlExec::each(const QString& statement, SqlParams params, const std::function<void(const SqlReader&)>& row) const
{
    if (set_aside(statement, params))
        return true;
    const bool ok = _store->_each(statement, params, row);
    done();
    return ok;
}

bool SqlExec::has_table(const QString& table) const
{
    // count(*) yields a row even when nothing matches, so an absent table reads as 0. No row means
    // an error or a statement set aside, and both answer false.
    const auto found
        = row(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), { table });
    return found && found->at(0).toInt() > 0;
}
