#pragma once

#include "core/sql/SqlRows.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

// Statements and their bound values, kept to be run later on another
// connection, maybe on another thread: a save walks the model once on the
// thread that owns it, and the file is written from this copy while the
// model goes on changing. Values are kept by kind in flat arrays, so a
// million rows cost a few growing arrays, not a million allocations; texts
// are stored already encoded, as the store binds them.
class SqlBatch {
public:
    void add(const QString& statement, SqlParams params);
    // The number of statements added.
    int size() const { return int(_entries.size()); }

private:
    friend class SQL;

    union Number {
        qint64 integer;
        double real;
    };
    struct Entry {
        int statement;
        int values;
    };

    int statement_index(const QString& statement);

    std::vector<QString> _statements;
    // Deques grow by blocks: no copy of what is there, no slack to double.
    std::deque<Entry> _entries;
    std::deque<SqlKind> _kinds;
    std::deque<Number> _numbers;
    std::deque<QString> _texts;
    std::deque<QByteArray> _blobs;
};
