/*
 * Turns the two columns of a ValueTable into table cells and back: display() formats a stored
 * value, convert() checks an edited one and pasted() builds rows from a parsed paste. The kind of
 * a column is told by its conversion function, compared by address, so no separate type flag is
 * kept. Both ways in refuse NaN and infinities: convert() by throwing, pasted() by skipping the
 * line and recording why. pasted_keys() settles beforehand whether a paste is placed by its header
 * or read in column order.
 */
#include "gui/boundary_condition/ValueTableModel.h"

#include "core/tools/Logger.h"
#include "core/tools/TableText.h"
#include "core/tools/TimeTools.h"
#include "gui/framework/table/ValueConversion.h"
#include "gui/series/SeriesLabels.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

using Row = ValueTable::Row;

bool finite(const Row& row)
{
    return std::isfinite(row.first.toDouble()) && std::isfinite(row.second.toDouble());
}

}

ValueTableModel::ValueTableModel(std::shared_ptr<ValueTable> table, QString time_system, QTableView* view,
    QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
    : SeriesModelOf(table, series::column_labels(table->header(), *trad), view, undo, trad, parent)
    , _time_system(std::move(time_system))
{
}

bool ValueTableModel::is_time(int column) const { return _table->get_type_column(column) == &to_time_value; }

QString ValueTableModel::display(int column, const QVariant& value) const
{
    if (is_time(column)) {
        if (_time_system == QLatin1String("time"))
            return timestamp_to_old_tavelo_date(value.toLongLong());
        // The value is in seconds and QDateTime takes whole milliseconds. Rounding keeps a product
        // that lands just under 1001 at 1001, where a plain cast would give 1000.
        return date_time_iso(QDateTime::fromMSecsSinceEpoch(qint64(std::llround(value.toDouble() * 1000.0))));
    }
    if (_table->get_type_column(column) == &to_float_value)
        return QString::number(value.toDouble(), 'f', 4);
    return value.toString();
}

QVariant ValueTableModel::convert(int column, const QVariant& value) const
{
    const ValueTable::Conversion conversion = _table->get_type_column(column);
    const QVariant converted = conversion(value);
    // Catches a NaN or an infinity that the conversion returned without throwing itself.
    if (!std::isfinite(converted.toDouble()))
        throw std::invalid_argument(
            QCoreApplication::translate("Table", "“%1” is not a finite number").arg(value.toString()).toStdString());
    return converted;
}

ValueTable::Less ValueTableModel::sort_order() const { return series::by_column_0; }

QStringList ValueTableModel::pasted_keys(const QStringList& header) const
{
    const QStringList own = _table->header();
    QStringList keys;

    for (const QString& cell : header) {
        const QString text = cell.trimmed();
        // A cell that matches nothing keeps its trimmed text as key, so an extra column still
        // holds its position in the list.
        QString key = text;
        // A spreadsheet heads its columns by our labels, or calls the time
        // column a date.
        for (const QString& k : _table_headers.keys())
            if (_table_headers.value(k).value_or(QString()).compare(text, Qt::CaseInsensitive) == 0
                || k.compare(text, Qt::CaseInsensitive) == 0)
                key = k;
        if (key == QLatin1String("date"))
            key = QStringLiteral("time");
        keys << key;
    }
    // Only a header that names every column places them: under any other
    // the columns are read in order, and none is left at its zeros.
    const bool all = std::all_of(own.begin(), own.end(), [&](const QString& key) { return keys.contains(key); });
    // With the columns "time" and "z", the header "date", "Z", "note" gives the keys time, z,
    // note; "date", "note" lacks z and gives an empty list.
    return all ? keys : QStringList();
}

Pasted<Row> ValueTableModel::pasted(const ParsedTable& table) const
{
    Pasted<Row> result;
    const PastedLines lines = pasted_lines(table, result.skipped);
    const QStringList keys = pasted_keys(lines.header);
    result.rows.reserve(size_t(lines.records.size()));
    for (const auto& [line, cells] : lines.records) {
        // The try block is inside the loop so that a bad line costs only itself: a short row, a
        // failed conversion and a value that is not finite all end in the same catch.
        try {
            // Without a header that names the columns a row gives both
            // values or none.
            if (keys.isEmpty() && cells.size() < 2)
                throw std::invalid_argument(
                    QCoreApplication::translate("Series", "one cell where two are needed").toStdString());
            const Row values = _table->new_from_data(keys, cells);
            if (!finite(values))
                throw std::invalid_argument(
                    QCoreApplication::translate("Series", "a value that is not finite").toStdString());
            result.rows.push_back(values);
        } catch (const std::exception& error) {
            result.skipped.add(line, cells, QString::fromUtf8(error.what()));
        }
    }
    if (result.skipped.count)
        logger::warning(QStringLiteral("Paste: %1 line(s) skipped, the first %2")
                            .arg(QString::number(result.skipped.count), result.skipped.first));
    return result;
}
