/*
 * Shows a reservoir's rows as fixed-point text, and turns typed or pasted text back into numbers
 * for the series model it builds on.
 */
#include "gui/reservoir/ReservoirRowsModel.h"

#include "core/tools/TableText.h"
#include "gui/framework/table/ValueConversion.h"

ReservoirRowsModel::ReservoirRowsModel(ReservoirPtr reservoir, QTableView* view, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad, QObject* parent)
    : SeriesModelOf(std::move(reservoir), *trad->get_dict(QStringLiteral("table_headers")), view, undo, trad, parent)
{
}

// Rounds the text only: 2.34567 shows as 2.3457 while the stored value keeps its digits.
QString ReservoirRowsModel::display(int, const double& value) const { return QString::number(value, 'f', 4); }

double ReservoirRowsModel::convert(int, const QVariant& value) const { return to_real(value).toDouble(); }

Pasted<Reservoir::Row> ReservoirRowsModel::pasted(const ParsedTable& table) const
{
    Pasted<Reservoir::Row> result;
    for (const auto& [line, cells] : pasted_lines(table, result.skipped).records) {
        // Caught per record, so one bad line is reported with its reason and the others are still
        // pasted.
        try {
            result.rows.push_back(Reservoir::new_from_data(cells));
        } catch (const std::exception& error) {
            result.skipped.add(line, cells, QString::fromUtf8(error.what()));
        }
    }
    return result;
}
