#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

class NoValueLog;

// How a bound NaN is stored: SQLite would bind it as NULL, which a NOT NULL
// column refuses (the whole save would fail), and which reads as a damaged
// cell; SqlRows::real reads this text back as no value, unlogged.
inline constexpr char stored_nan[] = "nan";

// How a bound value is stored, whether its statement runs at once or is
// recorded to run later: one rule, so that both write the same file.
enum class SqlKind : std::uint8_t { Null, Integer, Real, Text, Blob };
SqlKind sql_kind(const QVariant& value);

// Bound values of one statement, in the order of its "?" marks.
using SqlParams = std::initializer_list<QVariant>;
using SqlRow = QVector<QVariant>;

// Where the columns of a result come from, to name a cell that holds no
// number: table and column of each, and the column of the row's id.
struct SqlOrigin {
    QStringList tables;
    QStringList columns;
    int id_column = -1;
    std::shared_ptr<NoValueLog> log;
};

// All result rows of one statement in one flat array: a big load (a million
// points) costs one allocation, not one per row.
class SqlRows {
public:
    SqlRows() = default;
    explicit SqlRows(int columns, std::shared_ptr<const SqlOrigin> origin = {})
        : _columns(columns)
        , _origin(std::move(origin))
    {
    }

    int size() const { return _columns ? _values.size() / _columns : 0; }
    bool empty() const { return _values.isEmpty(); }
    int columns() const { return _columns; }
    const QVariant& at(int row, int column) const { return _values[row * _columns + column]; }
    SqlRow row(int row) const { return _values.mid(row * _columns, _columns); }

    // The number in a cell. One that holds none (NULL, a BLOB, a text that
    // is no number) is logged and reads as NaN, never as a plausible 0; the
    // text "nan" is how a model stores no value, and reads so unlogged.
    double real(int row, int column) const;
    // A cell read through `convert`, which throws on a value it cannot
    // read: such a cell, NULL or a BLOB is logged and reads as NaN.
    QVariant converted(int row, int column, QVariant (*convert)(const QVariant&)) const;

    void append(QVariant value) { _values.append(std::move(value)); }

private:
    double no_value(int row, int column) const;

    int _columns = 0;
    QVector<QVariant> _values;
    std::shared_ptr<const SqlOrigin> _origin;
};

// Child rows read with one query for every parent, ordered by parent, and
// handed to each parent's loader as its slice.
class SqlGroupedRows {
public:
    SqlGroupedRows() = default;
    // `rows` must be ordered by the parent column so each group is contiguous.
    SqlGroupedRows(SqlRows rows, int parent_column);

    const SqlRows& rows() const { return _rows; }
    // The half-open range of row numbers of one parent; empty when it has none.
    std::pair<int, int> range(qint64 parent) const { return _ranges.value(parent, { 0, 0 }); }

private:
    SqlRows _rows;
    QHash<qint64, std::pair<int, int>> _ranges;
};
