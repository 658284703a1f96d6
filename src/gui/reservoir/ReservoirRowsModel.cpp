#include "gui/reservoir/ReservoirRowsModel.h"

#include "core/tools/Logger.h"
#include "gui/framework/WindowToolKit.h"
#include "gui/framework/table/Commands.h"
#include "gui/reservoir/ReservoirRowCommands.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>

using namespace reservoir;

namespace {

const QString z_key = QStringLiteral("z");

}

ReservoirRowsModel::ReservoirRowsModel(ReservoirPtr reservoir, QTableView* view, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
    : TaveloTableModel(view, *trad->get_dict(QStringLiteral("table_headers")),
        trad->get_dict(QStringLiteral("table_headers"))->keys(), {}, trad, undo, QVariant(),
        { QStringLiteral("rows_selection") }, parent)
    , _reservoir(std::move(reservoir))
{
}

int ReservoirRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _reservoir->len(); }

QVariant ReservoirRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const Reservoir::Row& row = _reservoir->get_i(index.row());
    return QString::number(column_key(index.column()) == z_key ? row.first : row.second, 'f', 4);
}

bool ReservoirRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    const int row = index.row();
    const bool elevation = column_key(index.column()) == z_key;
    try {
        const double real = to_real(value).toDouble();
        const ReservoirPtr reservoir = _reservoir;
        auto command = SetCommand<double>::make(
            [reservoir, row, elevation] {
                const Reservoir::Row& values = reservoir->get_i(row);
                return elevation ? values.first : values.second;
            },
            [reservoir, row, elevation](const double& v) {
                if (elevation)
                    reservoir->set_i_elevation(row, v);
                else
                    reservoir->set_i_surface(row, v);
            },
            real);
        if (command)
            _undo->push(command.release());
    } catch (const std::exception& error) {
        logger::info(QStringLiteral("setData: %1").arg(QString::fromUtf8(error.what())));
        logger::debug(current_stack_trace());
    }
    emit dataChanged(index, index);
    return true;
}

QVector<int> ReservoirRowsModel::selected_rows() const
{
    QVector<int> rows;
    if (!_table_view->selectionModel())
        return rows;
    for (const QModelIndex& index : _table_view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ReservoirRowsModel::add(int row)
{
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    _undo->push(new AddRowCommand(_reservoir, row));
    endInsertRows();
}

void ReservoirRowsModel::delete_(const QVector<int>& rows)
{
    if (rows.isEmpty())
        return;
    beginResetModel();
    _undo->push(new DelRowsCommand(_reservoir, rows));
    endResetModel();
}

void ReservoirRowsModel::sort(bool reverse)
{
    emit layoutAboutToBeChanged();
    _undo->push(new SortRowsCommand(_reservoir, reverse));
    emit layoutChanged();
}

void ReservoirRowsModel::paste(int row, const QVector<QStringList>& rows)
{
    std::vector<Reservoir::Row> values;
    for (const QStringList& cells : rows) {
        const auto pair = Reservoir::new_from_data(cells);
        if (!pair)
            return;
        values.push_back(*pair);
    }
    if (values.empty())
        return;
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row + int(values.size()) - 1);
    _undo->push(new PasteRowsCommand(_reservoir, row, std::move(values)));
    endInsertRows();
}

void ReservoirRowsModel::copy_selected_rows() const
{
    QVector<QVariantList> table { QVariantList { z_key, QStringLiteral("area") } };
    for (int row : selected_rows()) {
        const Reservoir::Row& values = _reservoir->get_i(row);
        table << QVariantList { values.first, values.second };
    }
    WindowToolKit::copyTableIntoClipboard(table);
}

void ReservoirRowsModel::paste_at_selection()
{
    const ParsedTable table = WindowToolKit::parseClipboardTable();
    const QVector<int> rows = selected_rows();
    paste(rows.isEmpty() ? 0 : rows.first(), table.rows);
}
