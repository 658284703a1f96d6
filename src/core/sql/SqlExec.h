#pragma once

#include "core/sql/SqlRows.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class SQL;
class SqlBatch;
class SqlReader;

// The statements a save would issue, by kind.
struct SaveCounts {
    int insert = 0;
    int update = 0;
    int delete_ = 0;
    int other = 0;
    int total() const { return insert + update + delete_ + other; }
};

// The execute function handed down the model tree. It is a small value
// (three pointers and a callback pointer) so passing and calling it costs
// nothing per row; rows are read only when a caller asks for them.
//
// In counting mode it runs nothing: it counts the statement by kind and
// returns an empty result, which is why a save must issue the same
// statements whatever earlier statements returned. In recording mode it runs
// nothing either: it keeps each statement with its values in a batch, which
// another connection runs later, and returns what counting returns.
class SqlExec {
public:
    using Progress = std::function<void()>;

    // Runs statements on `store`, calling `progress` (when given) after each.
    static SqlExec running(SQL& store, const Progress* progress = nullptr);
    static SqlExec counting(SaveCounts& counts);
    static SqlExec recording(SqlBatch& batch);

    // Runs a statement whose rows are not wanted; false on error.
    bool operator()(const QString& statement, SqlParams params = {}) const;
    // Every row; no value on error; empty when counting.
    std::optional<SqlRows> rows(const QString& statement, SqlParams params = {}) const;
    // The first row; no value when there is none, on error, or when counting.
    std::optional<SqlRow> row(const QString& statement, SqlParams params = {}) const;

    // Hands each result row to `row` in place (the bulk loaders' way); runs
    // nothing when counting or recording. False on error.
    bool each(const QString& statement, SqlParams params, const std::function<void(const SqlReader&)>& row) const;

    bool is_counting() const { return _counts != nullptr; }

    // Whether the file has the table: a loader tells a study written before
    // the table existed (nothing to read) from rows it cannot read.
    bool has_table(const QString& table) const;

private:
    SqlExec(SQL* store, SaveCounts* counts, SqlBatch* batch, const Progress* progress)
        : _store(store)
        , _counts(counts)
        , _batch(batch)
        , _progress(progress)
    {
    }
    // Counts or records the statement; false when it is to be run.
    bool set_aside(const QString& statement, SqlParams params) const;
    void count(const QString& statement) const;
    void done() const;

    SQL* _store;
    SaveCounts* _counts;
    SqlBatch* _batch;
    const Progress* _progress;
};
