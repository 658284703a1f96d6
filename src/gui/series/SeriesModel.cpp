/*
 * Holds what a series table needs whatever its row type: the selected rows and the way to the
 * clipboard. The derived model supplies the rows to copy and inserts the pasted ones.
 */
#include "gui/series/SeriesModel.h"

#include "gui/framework/WindowToolKit.h"

#include <QItemSelectionModel>
#include <QTableView>

SeriesModel::SeriesModel(QTableView* view, const OrderedTexts& headers, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
    : TaveloTableModel(view, headers, headers.keys(), {}, std::move(trad), undo, QVariant(),
        { QStringLiteral("rows_selection") }, parent)
{
}

QVector<int> SeriesModel::selected_rows() const
{
    QVector<int> rows;
    if (!_table_view->selectionModel())
        return rows;
    for (const QModelIndex& index : _table_view->selectionModel()->selectedRows())
        rows << index.row();
    // Qt does not promise the selected rows in table order; sorted, rows picked as 5 then 2 give
    // 2, 5, and the first is the topmost.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int SeriesModel::first_selected_row() const
{
    const QVector<int> rows = selected_rows();
    return rows.isEmpty() ? 0 : rows.first();
}

int SeriesModel::paste_at_selection() { return paste(first_selected_row(), WindowToolKit::parseClipboardTable()); }

void SeriesModel::copy_rows(const QStringList& keys, const QVector<QVariantList>& rows) const
{
    // The keys form the first line, so 3 copied rows make 4 lines.
    QVector<QVariantList> table { QVariantList(keys.begin(), keys.end()) };
    table += rows;
    WindowToolKit::copyTableIntoClipboard(table);
}
