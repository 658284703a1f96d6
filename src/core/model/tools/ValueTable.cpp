/*
 * Keeps an ordered list of two-value rows and turns typed, pasted or stored input into column
 * values through the two conversion functions given at construction. Single-cell edits, pasted
 * cells and rows taken from another table pass through those functions, while whole rows are
 * stored as the caller gives them. Edits mark the shared saved status as modified; loading and
 * converting rows do not. A row's place in the list is its position: save_rows writes it and
 * load_rows uses it to put the row back.
 */
#include "core/model/tools/ValueTable.h"

#include "core/model/tools/RowSequence.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Logger.h"
#include "core/tools/TimeTools.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

bool is_text(const QVariant& value)
{
    return value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray;
}

bool is_integer(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

// Quotes at most 40 characters of the trimmed text, so a long pasted cell cannot swamp the
// message.
[[noreturn]] void cannot_read(const QString& text)
{
    throw std::invalid_argument(QCoreApplication::translate("Series", "“%1” is not a time or a number")
                                    .arg(text.trimmed().left(40))
                                    .toStdString());
}

double text_to_double(const QString& text) { return decimal_value(text); }

// The whole text must be one integer that fits 64 bits: " 12 " gives 12, while "12a" or a blank
// text throws.
qint64 text_to_integer(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        cannot_read(text);
    return value;
}

// A value that does not convert counts as 0 here instead of throwing, so sorting cannot fail on
// it.
double as_number(const QVariant& value) { return value.toDouble(); }

}

QVariant to_float_value(const QVariant& value)
{
    if (is_text(value))
        return text_to_double(value.toString());
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        cannot_read(value.toString());
    return number;
}

QVariant to_time_value(const QVariant& value)
{
    if (!is_text(value)) {
        // Integers skip the detour through double, which would lose exactness above 2^53.
        if (is_integer(value))
            return value.toLongLong();
        bool ok = false;
        const double number = value.toDouble(&ok);
        // NaN and infinity must be refused before the cast below, whose result would be undefined
        // for them.
        if (!ok || !std::isfinite(number))
            cannot_read(value.toString());
        // A number is cut toward zero, unlike a decimal text: 2.7 gives 2, but "2.7" gives 3.
        return qint64(std::trunc(number));
    }
    const QString text = value.toString();
    // Dates are tested before colons because a date followed by a time of day also holds two
    // colons. Exactly two dashes are required, so the sign of "-5" does not make it a date.
    if (text.count(QLatin1Char('-')) == 2)
        return date_iso_to_timestamp(text);
    if (text.count(QLatin1Char('/')) == 2)
        return date_dmy_to_timestamp(text);
    const int colons = text.count(QLatin1Char(':'));
    if (colons == 3)
        return old_tavelo_date_to_timestamp(text);
    // Zero days are put in front, so "01:02:03" is read as "00:01:02:03".
    if (colons == 2)
        return old_tavelo_date_to_timestamp(QStringLiteral("00:") + text);
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','))) {
        const double number = text_to_double(text);
        if (!std::isfinite(number))
            cannot_read(text);
        // Halves go to the even neighbour, as the default rounding mode does.
        return qint64(std::nearbyint(number));
    }
    return text_to_integer(text);
}

ValueTable::ValueTable(qint64 id, const QString& name, QChar prefix, const QString& code, QStringList header,
    Conversion column0, Conversion column1, SavedStatusPtr status)
    : _id(id)
    , _name(name)
    , _prefix(prefix)
    , _code(code)
    , _header(std::move(header))
    , _types { column0, column1 }
    , _status(std::move(status))
{
}

QString ValueTable::name() const { return _name.isEmpty() ? _prefix + QString::number(_id + 1) : _name; }

void ValueTable::set_name(const QString& name)
{
    _name = name;
    modified();
}

ValueTable::Conversion ValueTable::get_type_column(int column) const
{
    if (column < 0 || column > 1)
        return nullptr;
    return _types[column];
}

// The choice compares function pointers: a conversion other than to_time_value gets the
// floating-point zero.
ValueTable::Row ValueTable::default_row() const
{
    // A time column starts at the integer 0, so it is stored as "0".
    const QVariant first = _types[0] == &to_time_value ? QVariant(qint64(0)) : QVariant(0.0);
    const QVariant second = _types[1] == &to_time_value ? QVariant(qint64(0)) : QVariant(0.0);
    return { first, second };
}

ValueTable::Row ValueTable::add(int index)
{
    const Row row = default_row();
    insert(index, row);
    return row;
}

// The row is stored without conversion, so its values must already have the column types.
void ValueTable::insert(int index, Row row)
{
    row_sequence::insert(_data, index, std::move(row));
    modified();
}

void ValueTable::insert_rows(int index, std::vector<Row> rows)
{
    row_sequence::insert_all(_data, index, std::move(rows));
    modified();
}

void ValueTable::set_data(std::vector<Row> rows)
{
    _data = std::move(rows);
    modified();
}

void ValueTable::delete_range(int index, int count)
{
    row_sequence::remove_range(_data, index, count);
    modified();
}

void ValueTable::delete_i(const std::set<int>& indexes)
{
    row_sequence::remove_positions(_data, indexes);
    modified();
}

void ValueTable::delete_(const std::vector<Row>& rows)
{
    row_sequence::remove_equal(_data, rows);
    modified();
}

void ValueTable::sort(bool reverse, Less less)
{
    if (!less)
        less = [](const Row& a, const Row& b) {
            // Comparing as numbers puts 9 before 10 and lets integer and floating-point times mix.
            // Equal first values fall back on the second: (1, 3) comes before (1, 5).
            const double a0 = as_number(a.first), b0 = as_number(b.first);
            if (a0 != b0)
                return a0 < b0;
            return as_number(a.second) < as_number(b.second);
        };
    row_sequence::sort(_data, reverse, less);
    modified();
}

void ValueTable::set_i_0(int index, const QVariant& value)
{
    // A negative index becomes a huge size_t, so at() throws for it as for one past the end. If
    // the conversion throws, the row and the saved status stay as they were.
    _data.at(size_t(index)).first = _types[0](value);
    modified();
}

void ValueTable::set_i_1(int index, const QVariant& value)
{
    _data.at(size_t(index)).second = _types[1](value);
    modified();
}

void ValueTable::move_up(int index)
{
    // A move that changes nothing leaves the saved status alone.
    if (row_sequence::move_up(_data, index))
        modified();
}

void ValueTable::move_down(int index)
{
    if (row_sequence::move_down(_data, index))
        modified();
}

ValueTable::Row ValueTable::new_from_data(const QStringList& header, const QStringList& cells) const
{
    const Row defaults = default_row();
    QVariant picked[2] = { defaults.first, defaults.second };
    for (int column = 0; column < 2; ++column) {
        // With table keys A, B and a pasted header B, A, column 0 reads cell 1 and column 1 reads
        // cell 0.
        const int source = header.isEmpty() ? column : int(header.lastIndexOf(_header[column]));
        if (source < 0)
            continue;
        // A column the header names, or the rows' order gives, is read or
        // refused: never left at its default for want of a cell.
        if (source >= cells.size())
            throw std::invalid_argument(QCoreApplication::translate("Series", "no cell for the column “%1”")
                                            .arg(_header[column])
                                            .toStdString());
        picked[column] = _types[column](cells[source]);
    }
    return { picked[0], picked[1] };
}

QString ValueTable::stored_text(const QVariant& value)
{
    if (is_integer(value))
        return QString::number(value.toLongLong());
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
        return decimal_text(value.toDouble());
    return value.toString();
}

void ValueTable::convert_rows_from(const ValueTable& other)
{
    // The rows are replaced before `other` is read, so it must be a different table.
    _data.assign(other._data.size(), default_row());
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            // Columns match by key, not by place, so column 0 of one table may fill column 1 of
            // the other.
            if (other._header.value(i) != _header.value(j))
                continue;
            for (size_t k = 0; k < _data.size(); ++k) {
                const QVariant& value = i == 0 ? other._data[k].first : other._data[k].second;
                try {
                    (j == 0 ? _data[k].first : _data[k].second) = _types[j](value);
                } catch (const std::exception& e) {
                    logger::info(QStringLiteral("Value '%1' not converted: %2")
                                     .arg(value.toString(), QString::fromUtf8(e.what())));
                }
            }
        }
}

void ValueTable::load_rows(const SqlRows& rows, int begin, int end, int first)
{
    _data.assign(size_t(end - begin), default_row());
    for (int r = begin; r < end; ++r) {
        const qint64 ind = rows.at(r, first).toLongLong();
        // Positions outside the row count are skipped: with three rows at 0, 1 and 5, the last is
        // dropped and row 2 keeps its defaults. For a repeated position the later row wins.
        if (ind < 0 || ind >= qint64(_data.size()))
            continue;
        _data[size_t(ind)] = { rows.converted(r, first + 1, _types[0]), rows.converted(r, first + 2, _types[1]) };
    }
}

bool ValueTable::save_rows(const SqlExec& execute, const QString& insert, qint64 owner) const
{
    bool ok = true;
    // The call stands before "&& ok" so that the remaining rows are still written after one fails;
    // the result is false if one did.
    for (size_t i = 0; i < _data.size(); ++i)
        ok = execute(insert, { qint64(i), stored_text(_data[i].first), stored_text(_data[i].second), owner }) && ok;
    return ok;
}
