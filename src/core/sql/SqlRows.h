#pragma once

#include <QHash>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <utility>

// Bound values of one statement, in the order of its "?" marks.
using SqlParams = std::initializer_list<QVariant>;
using SqlRow = QVector<QVariant>;

// All result rows of one statement in one flat array: a big load (a million
// points) costs one allocation, not one per row.
class SqlRows {
public:
    SqlRows() = default;
    explicit SqlRows(int columns)
        : _columns(columns)
    {
    }

    int size() const { return _columns ? _values.size() / _columns : 0; }
    bool empty() const { return _values.isEmpty(); }
    int columns() const { return _columns; }
    const QVariant& at(int row, int column) const { return _values[row * _columns + column]; }
    SqlRow row(int row) const { return _values.mid(row * _columns, _columns); }

    void append(QVariant value) { _values.append(std::move(value)); }

private:
    int _columns = 0;
    QVector<QVariant> _values;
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
