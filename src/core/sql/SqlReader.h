#pragma once

#include <QString>
#include <QVariant>

struct sqlite3_stmt;
class NoValueLog;

// The current result row of a running statement, read in place: a loader
// that builds its objects straight from it makes no row copies at all.
// Valid only during the callback that receives it.
class SqlReader {
public:
    explicit SqlReader(sqlite3_stmt* stmt, NoValueLog* no_values = nullptr)
        : _stmt(stmt)
        , _no_values(no_values)
    {
    }

    int columns() const;
    bool is_null(int column) const;
    qint64 integer(int column) const;
    // NaN, logged, for a cell that holds no number (see SqlRows::real).
    double real(int column) const;
    // Decoded: "&#39;" reads as a single quote.
    QString text(int column) const;
    QVariant value(int column) const;

private:
    sqlite3_stmt* _stmt;
    NoValueLog* _no_values;
};
