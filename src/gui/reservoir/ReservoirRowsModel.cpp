/*
 * Converts between a reservoir's numbers and the text of its table, for display, typed values and
 * pasted rows.
 */
#include "gui/reservoir/ReservoirRowsModel.h"

#include "core/tools/TableText.h"
#include "gui/framework/table/ValueConversion.h"

ReservoirRowsModel::ReservoirRowsModel(ReservoirPtr reservoir, QTableView* view, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
    : SeriesModelOf(std::move(reservoir), *trad->get_dict(QStringLiteral("table_headers")), view, undo, trad, parent)
{
}

// The rounding is for display only: 12.5 shows as "12.5000".
QString ReservoirRowsModel::display(int, const double& value) const { return QString::number(value, 'f', 4); }

double ReservoirRowsModel::convert(int, const QVariant& value) const { return to_real(value).toDouble(); }

std::vector<Reservoir::Row> ReservoirRowsModel::pasted(const ParsedTable& table) const
{
    std::vector<Reservoir::Row> values;
    for (const QStringList& cells : table.rows) {
        const auto pair = Reservoir::new_from_data(cells);
        // All or nothing: one bad line also discards the good rows read before it.
        if (!pair)
            return {};
        values.push_back(*pair);
    }
    return values;
}
