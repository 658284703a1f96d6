#include "gui/boundary_condition/ValueTableModel.h"

#include "core/tools/Logger.h"
#include "core/tools/TimeTools.h"
#include "gui/boundary_condition/ValueTableCommands.h"
#include "gui/framework/WindowToolKit.h"

#include <QDateTime>
#include <QItemSelectionModel>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>
#include <cmath>

using namespace value_table;

namespace {

OrderedTexts column_labels(const ValueTable& table, const TaveloTranslate& trad)
{
    const OrderedTexts* labels = trad.get_dict(QStringLiteral("table_headers"));
    OrderedTexts texts;
    for (const QString& key : table.header())
        texts.insert(key, labels ? labels->value(key).value_or(key) : key);
    return texts;
}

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
    : TaveloTableModel(view, column_labels(*table, *trad), table->header(), {}, trad, undo, QVariant(),
        { QStringLiteral("rows_selection") }, parent)
    , _table(std::move(table))
    , _time_system(std::move(time_system))
{
}

int ValueTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _table->len(); }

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

QVariant ValueTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() > 1)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const Row& row = _table->get_i(index.row());
    return display(index.column(), index.column() == 0 ? row.first : row.second);
}

bool ValueTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount() || index.column() > 1)
        return false;
    try {
        const QVariant converted = _table->get_type_column(index.column())(value);
        if (!std::isfinite(converted.toDouble()))
            throw std::invalid_argument(QStringLiteral("'%1' is no finite value").arg(value.toString()).toStdString());
        const Row& row = _table->get_i(index.row());
        if (converted != (index.column() == 0 ? row.first : row.second))
            _undo->push(new SetDataCommand(_table, index.row(), index.column(), converted));
    } catch (const std::exception& error) {
        logger::info(QStringLiteral("setData: %1").arg(QString::fromUtf8(error.what())));
    }
    emit dataChanged(index, index);
    return true;
}

QVector<int> ValueTableModel::selected_rows() const
{
    QVector<int> rows;
    if (!_table_view->selectionModel())
        return rows;
    for (const QModelIndex& index : _table_view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ValueTableModel::add(int row)
{
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    _undo->push(new AddRowCommand(_table, row));
    endInsertRows();
}

void ValueTableModel::delete_(const QVector<int>& rows)
{
    if (rows.isEmpty())
        return;
    beginResetModel();
    _undo->push(new DelRowsCommand(_table, rows));
    endResetModel();
}

void ValueTableModel::sort()
{
    emit layoutAboutToBeChanged();
    _undo->push(new SortRowsCommand(_table));
    emit layoutChanged();
}

QStringList ValueTableModel::pasted_keys(const QStringList& header) const
{
    const QStringList own = _table->header();
    QStringList keys;
    bool any = false;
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
        any = any || own.contains(key);
        keys << key;
    }
    return any ? keys : QStringList();
}

int ValueTableModel::paste(int row, const QStringList& header, const QVector<QStringList>& records)
{
    const QStringList keys = pasted_keys(header);
    std::vector<Row> rows;
    rows.reserve(size_t(records.size()) + 1);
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
    if (keys.isEmpty() && !header.isEmpty())
        take(header);
    for (const QStringList& cells : records)
        take(cells);
    if (skipped)
        logger::warning(
            QStringLiteral("Paste: %1 row(s) skipped, the first %2").arg(QString::number(skipped), first_skipped));
    if (rows.empty())
        return 0;
    const int count = int(rows.size());
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row + count - 1);
    _undo->push(new PasteRowsCommand(_table, row, std::move(rows)));
    endInsertRows();
    return count;
}

void ValueTableModel::copy_selected_rows() const
{
    const QStringList keys = _table->header();
    QVector<QVariantList> table { QVariantList { keys.value(0), keys.value(1) } };
    for (int row : selected_rows()) {
        const Row& values = _table->get_i(row);
        table << QVariantList { values.first, values.second };
    }
    WindowToolKit::copyTableIntoClipboard(table);
}

int ValueTableModel::paste_at_selection()
{
    const ParsedTable table = WindowToolKit::parseClipboardTable();
    const QVector<int> rows = selected_rows();
    return paste(rows.isEmpty() ? 0 : rows.first(), table.header, table.rows);
}
