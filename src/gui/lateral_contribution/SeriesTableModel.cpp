/*
 * Adapts a ValueTable to the generic series model by passing display, conversion, pasting and
 * sorting to shared series functions. The durations flag affects display only.
 */
#include "gui/lateral_contribution/SeriesTableModel.h"

#include "core/tools/Logger.h"
#include "gui/lateral_contribution/SeriesValues.h"
#include "gui/series/SeriesLabels.h"

// table is copied, not moved, into the base because the same argument list also reads its header,
// in unspecified order.
SeriesTableModel::SeriesTableModel(std::shared_ptr<ValueTable> table, bool durations, QTableView* view,
    QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
    : SeriesModelOf(table, series::column_labels(table->header(), *trad), view, undo, trad, parent)
    , _durations(durations)
{
}

QString SeriesTableModel::display(int column, const QVariant& value) const
{
    return series_display(*_table, column, value, _durations);
}

QVariant SeriesTableModel::convert(int column, const QVariant& value) const
{
    return series_cell(*_table, column, value.toString());
}

Pasted<ValueTable::Row> SeriesTableModel::pasted(const ParsedTable& table) const
{
    return series_rows(*_table, table);
}

ValueTable::Less SeriesTableModel::sort_order() const { return series::by_column_0; }
