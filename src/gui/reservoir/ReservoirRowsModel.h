#pragma once

#include "core/model/reservoir/Reservoir.h"
#include "gui/series/SeriesModel.h"

// The elevation and area rows of one reservoir, four decimals each.
class ReservoirRowsModel : public SeriesModelOf<Reservoir> {
public:
    ReservoirRowsModel(ReservoirPtr reservoir, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QObject* parent = nullptr);

    const ReservoirPtr& reservoir() const { return _table; }

protected:
    QString display(int column, const double& value) const override;
    // A text that is not a number throws.
    double convert(int column, const QVariant& value) const override;
    // Nothing when a row is not two numbers.
    Pasted<Reservoir::Row> pasted(const ParsedTable& table) const override;
};
