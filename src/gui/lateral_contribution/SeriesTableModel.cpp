#include "gui/lateral_contribution/SeriesTableModel.h"

#include "core/tools/Logger.h"
#include "gui/framework/WindowToolKit.h"
#include "gui/lateral_contribution/SeriesCommands.h"
#include "gui/lateral_contribution/SeriesValues.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>

using namespace lateral_contribution;

namespace {

// The column labels of the series' own keys, in column order.
OrderedTexts column_labels(const ValueTable& series, const TaveloTranslate& trad)
{
    const OrderedTexts* labels = trad.get_dict(QStringLiteral("table_headers"));
    OrderedTexts headers;
    for (const QString& key : series.header())
        headers.insert(key, labels ? labels->value(key).value_or(key) : key);
    return headers;
}

}

SeriesTableModel::SeriesTableModel(std::shared_ptr<ValueTable> series, bool durations, QTableView* view,
    QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
    : TaveloTableModel(view, column_labels(*series, *trad), series->header(), {}, trad, undo, QVariant(),
        { QStringLiteral("rows_selection") }, parent)
    , _series(std::move(series))
    , _durations(durations)
{
}

int SeriesTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _series->len(); }

QVariant SeriesTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const ValueTable::Row& row = _series->get_i(index.row());
    const int column = index.column();
    return series_display(*_series, column, column == 0 ? row.first : row.second, _durations);
}

bool SeriesTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    try {
        const QVariant cell = series_cell(*_series, index.column(), value.toString());
        const ValueTable::Row& row = _series->get_i(index.row());
        if (cell != (index.column() == 0 ? row.first : row.second))
            _undo->push(new SetCellCommand(_series, index.row(), index.column(), cell));
    } catch (const std::exception& error) {
        logger::info(QStringLiteral("setData: %1").arg(QString::fromUtf8(error.what())));
    }
    emit dataChanged(index, index);
    return true;
}

QVector<int> SeriesTableModel::selected_rows() const
{
    QVector<int> rows;
    if (!_table_view->selectionModel())
        return rows;
    for (const QModelIndex& index : _table_view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SeriesTableModel::add(int row)
{
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    _undo->push(new AddRowCommand(_series, row));
    endInsertRows();
}

void SeriesTableModel::delete_(const QVector<int>& rows)
{
    if (rows.isEmpty())
        return;
    beginResetModel();
    _undo->push(new DelRowsCommand(_series, rows));
    endResetModel();
}

void SeriesTableModel::sort()
{
    emit layoutAboutToBeChanged();
    _undo->push(new SortRowsCommand(_series));
    emit layoutChanged();
}

void SeriesTableModel::copy_selected_rows() const
{
    QVector<QVariantList> table { QVariantList(_headers.begin(), _headers.end()) };
    for (int row : selected_rows()) {
        const ValueTable::Row& values = _series->get_i(row);
        table << QVariantList { values.first, values.second };
    }
    WindowToolKit::copyTableIntoClipboard(table);
}

int SeriesTableModel::paste(int row, const ParsedTable& table)
{
    if (table.rows.isEmpty()) {
        logger::info(QStringLiteral("Paste: the clipboard holds no rows"));
        return 0;
    }
    PastedRows pasted = series_rows(*_series, table);
    const int count = int(pasted.rows.size());
    if (count == 0)
        return 0;
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row + count - 1);
    _undo->push(new PasteRowsCommand(_series, row, std::move(pasted.rows)));
    endInsertRows();
    return count;
}

int SeriesTableModel::paste_at_selection()
{
    const ParsedTable table = WindowToolKit::parseClipboardTable();
    const QVector<int> rows = selected_rows();
    return paste(rows.isEmpty() ? 0 : rows.first(), table);
}
