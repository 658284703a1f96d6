#pragma once

#include "core/sql/SavedStatus.h"
#include "core/sql/SqlExec.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// Column conversions: any input (number or text) to a column value;
// std::invalid_argument when it cannot be read.
QVariant to_float_value(const QVariant& value);
// Seconds, picked by the shape of a text: ISO date, day/month/year date,
// "DDD:HH:MM:SS", "HH:MM:SS", a decimal rounded half to even, an integer.
// Dates give floating-point timestamps, the others integers.
QVariant to_time_value(const QVariant& value);

// A named, type-coded two-column table of typed values whose header keys
// name the columns: what boundary conditions and lateral contributions
// share.
class ValueTable {
public:
    using Row = std::pair<QVariant, QVariant>;
    using Conversion = QVariant (*)(const QVariant&);
    using Less = std::function<bool(const Row&, const Row&)>;

    // An empty `name` displays as `prefix` followed by id + 1.
    ValueTable(qint64 id, const QString& name, QChar prefix, const QString& code, QStringList header,
        Conversion column0, Conversion column1, SavedStatusPtr status);
    virtual ~ValueTable() = default;

    qint64 id() const { return _id; }
    QString name() const;
    const QString& stored_name() const { return _name; }
    void set_name(const QString& name);

    int len() const { return int(_data.size()); }
    QStringList header() const { return _header; }
    std::vector<Row> data() const { return _data; }
    // Nothing for a column other than 0 and 1.
    Conversion get_type_column(int column) const;

    Row add(int index);
    void insert(int index, Row row);
    // Many rows at once (a paste), in their order, from `index`.
    void insert_rows(int index, std::vector<Row> rows);
    // Every row replaced, as they are (an undo of a reordering).
    void set_data(std::vector<Row> rows);
    void delete_i(const std::set<int>& indexes);
    // The `count` rows from `index`, as far as they exist.
    void delete_range(int index, int count);
    // Removes every row equal to one of `rows`.
    void delete_(const std::vector<Row>& rows);
    // Without `less`, by column 0 then column 1.
    void sort(bool reverse = false, Less less = {});
    const Row& get_i(int index) const { return _data.at(size_t(index)); }
    void set_i_0(int index, const QVariant& value);
    void set_i_1(int index, const QVariant& value);
    void move_up(int index);
    void move_down(int index);

    // One row from pasted cells, not inserted: with a header, each column
    // takes the cell under its key (the last one wins) and a column it does
    // not name keeps its default; without, cells 0 and 1. Either decimal
    // mark reads. Throws std::invalid_argument for a cell that does not
    // read or is missing.
    Row new_from_data(const QStringList& header, const QStringList& cells) const;

    // A stored cell: integers as integers, floats in their shortest form.
    static QString stored_text(const QVariant& value);

    // What a new row holds: the column types' zeros.
    Row default_row() const;

protected:
    // `count` default rows, then every column of `other` whose key matches
    // one of ours, converted row by row; a value that does not convert is
    // logged and keeps its default.
    void convert_rows_from(const ValueTable& other);
    // Data rows (ind, data0, data1 at `first`, `first` + 1, `first` + 2)
    // `begin` to `end` of `rows`, each placed at its position.
    void load_rows(const SqlRows& rows, int begin, int end, int first);
    // One statement per row: (ind, data0, data1, owner).
    bool save_rows(const SqlExec& execute, const QString& insert, qint64 owner) const;
    void modified() const { mark_modified(_status); }

    qint64 _id;
    QString _name;
    QChar _prefix;
    QString _code;
    QStringList _header;
    Conversion _types[2];
    std::vector<Row> _data;
    SavedStatusPtr _status;
};
