#include "gui/boundary_condition/ValueTableModel.h"

#include "core/tools/Logger.h"
#include "core/tools/TableText.h"
#include "core/tools/TimeTools.h"
#include "gui/framework/table/ValueConversion.h"
#include "gui/series/SeriesLabels.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

using Row = ValueTable::Row;

bool finite(const Row& row)
{
    return std::isfinite(row.first.toDouble()) && std::isfinite(row.second.toDouble());
}

bool blank(const QStringList& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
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
        return date_time_iso(QDateTime::fromMSecsSinceEpoch(qint64(std::llround(value.toDouble() * 1000.0))));
    }
    if (_table->get_type_column(column) == &to_float_value)
        return QString::number(value.toDouble(), 'f', 4);
    return value.toString();
}

QVariant ValueTableModel::convert(int column, const QVariant& value) const
{
    const ValueTable::Conversion conversion = _table->get_type_column(column);
    // A typed "12,5" is a French engineer's 12.5, as in every other table.
    const QVariant converted = conversion(conversion == &to_float_value ? to_real(value) : value);
    if (!std::isfinite(converted.toDouble()))
        throw std::invalid_argument(QStringLiteral("'%1' is no finite value").arg(value.toString()).toStdString());
    return converted;
}

ValueTable::Less ValueTableModel::sort_order() const { return series::by_column_0; }

QStringList ValueTableModel::pasted_keys(const QStringList& header) const
{
    const QStringList own = _table->header();
    QStringList keys;

    for (const QString& cell : header) {
        const QString text = cell.trimmed();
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
    return all ? keys : QStringList();
}

std::vector<Row> ValueTableModel::pasted(const ParsedTable& table) const
{
    const QStringList keys = pasted_keys(table.header);
    std::vector<Row> rows;
    rows.reserve(size_t(table.rows.size()) + 1);
    int skipped = 0;
    QString first_skipped;
    auto take = [&](const QStringList& cells) {
        if (blank(cells))
            return;
        try {
            // Without a header a row gives both values or none.
            if (keys.isEmpty() && cells.size() < 2)
                throw std::invalid_argument("one cell where two are needed");
            const Row values = _table->new_from_data(keys, cells);
            if (!finite(values))
                throw std::invalid_argument("a value that is not finite");
            rows.push_back(values);
        } catch (const std::exception& error) {
            if (skipped++ == 0)
                first_skipped = QStringLiteral("'%1' (%2)")
                                    .arg(cells.join(QLatin1Char('\t')).left(80), QString::fromUtf8(error.what()).left(120));
        }
    };
    if (keys.isEmpty() && !table.header.isEmpty())
        take(table.header);
    for (const QStringList& cells : table.rows)
        take(cells);
    if (skipped)
        logger::warning(
            QStringLiteral("Paste: %1 row(s) skipped, the first %2").arg(QString::number(skipped), first_skipped));
    return rows;
}
