#pragma once

#include "core/model/tools/ValueTable.h"
#include "gui/series/SeriesModel.h"

// The two columns of one series (the rows of a lateral contribution),
// headed by the labels of its column keys; its cells read and show as
// SeriesValues.h says.
class SeriesTableModel : public SeriesModelOf<ValueTable> {
public:
    // `durations`: times show as "DDD:HH:MM:SS" (the study's time system
    // "time"), else as local dates.
    SeriesTableModel(std::shared_ptr<ValueTable> table, bool durations, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QObject* parent = nullptr);

    const std::shared_ptr<ValueTable>& series() const { return _table; }

protected:
    QString display(int column, const QVariant& value) const override;
    QVariant convert(int column, const QVariant& value) const override;
    // Nothing, logged, for a clipboard without rows.
    Pasted<ValueTable::Row> pasted(const ParsedTable& table) const override;
    ValueTable::Less sort_order() const override;

private:
    bool _durations;
};
