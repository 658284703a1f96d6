/*
 * Reads numbers out of result cells, groups child rows by parent, and sorts values into storage
 * kinds. Both number readers end in no_value for a cell they cannot use, which reports it when the
 * result carries a log and returns NaN, so one bad cell does not abort a load.
 */
#include "core/sql/SqlRows.h"

#include "core/sql/NoValueLog.h"

#include <cmath>
#include <stdexcept>

double SqlRows::no_value(int row, int column) const
{
    if (_origin && _origin->log) {
        // Without a known id column the report carries an invalid id; value() likewise gives an
        // empty name for a column the origin does not list.
        const QVariant id = _origin->id_column >= 0 ? at(row, _origin->id_column) : QVariant();
        _origin->log->report(_origin->tables.value(column), _origin->columns.value(column), id, at(row, column));
    }
    return std::nan("");
}

double SqlRows::real(int row, int column) const
{
    const QVariant& cell = at(row, column);
    switch (cell.userType()) {
    case QMetaType::Double:
        return *static_cast<const double*>(cell.constData());
    case QMetaType::LongLong:
        return double(cell.toLongLong());
    // "12.5" reads as 12.5 and "abc" is reported. "nan" parses successfully, which is what keeps a
    // stored NaN out of the log.
    case QMetaType::QString: {
        bool ok = false;
        const double value = cell.toString().toDouble(&ok);
        return ok ? value : no_value(row, column);
    }
    default:
        return no_value(row, column);
    }
}

QVariant SqlRows::converted(int row, int column, QVariant (*convert)(const QVariant&)) const
{
    const QVariant& cell = at(row, column);
    if (cell.isValid() && cell.userType() != QMetaType::QByteArray) {
        // An exception from convert is dropped on purpose: control falls through to no_value, so
        // the cell is reported like a NULL.
        try {
            return convert(cell);
        } catch (const std::exception&) {
        }
    }
    return no_value(row, column);
}

SqlGroupedRows::SqlGroupedRows(SqlRows rows, int parent_column)
    : _rows(std::move(rows))
{
    const int n = _rows.size();
    int begin = 0;
    // Parents 4, 4, 7 give 4 the range [0, 2) and 7 the range [2, 3). Were a parent to come back
    // later in the rows, its second range would replace the first.
    while (begin < n) {
        const qint64 parent = _rows.at(begin, parent_column).toLongLong();
        int end = begin + 1;
        while (end < n && _rows.at(end, parent_column).toLongLong() == parent)
            ++end;
        _ranges.insert(parent, { begin, end });
        begin = end;
    }
}

SqlKind sql_kind(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return SqlKind::Null;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return SqlKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        // NaN is classed as text so that it is stored as stored_nan instead of becoming NULL.
        return std::isnan(value.toDouble()) ? SqlKind::Text : SqlKind::Real;
    case QMetaType::QByteArray:
        return SqlKind::Blob;
    default:
        return SqlKind::Text;
    }
}
