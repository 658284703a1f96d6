#pragma once

#include "core/model/tools/ValueTable.h"
#include "gui/series/SeriesModel.h"

// The two columns of one boundary condition, headed by the labels of its
// column keys. Floats show four decimals; times show as durations
// "DDD:HH:MM:SS" in a study counting time from its start, as local dates
// otherwise. Edits go through the column's conversion: a text it refuses,
// or a value that is not finite, leaves the cell as it was.
class ValueTableModel : public SeriesModelOf<ValueTable> {
public:
    ValueTableModel(std::shared_ptr<ValueTable> table, QString time_system, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QObject* parent = nullptr);

    const std::shared_ptr<ValueTable>& value_table() const { return _table; }
    QString display(int column, const QVariant& value) const override;

protected:
    QVariant convert(int column, const QVariant& value) const override;
    // The rows that convert; the others are skipped and logged. A header
    // names the columns by key or label; one naming none of this table's
    // columns is read as a first data row.
    Pasted<ValueTable::Row> pasted(const ParsedTable& table) const override;
    ValueTable::Less sort_order() const override;

private:
    // The pasted header as this table's keys, or empty for no usable header.
    QStringList pasted_keys(const QStringList& header) const;
    bool is_time(int column) const;

    QString _time_system;
};
