#pragma once

#include "core/model/tools/ValueTable.h"
#include "gui/framework/table/TaveloTableModel.h"

#include <QVector>

// The two columns of one value table, headed by the labels of its column
// keys. Floats show four decimals; times show as durations "DDD:HH:MM:SS"
// in a study counting time from its start, as local dates otherwise.
// Edits go through the column's conversion: a text it refuses, or a value
// that is not finite, leaves the cell as it was.
class ValueTableModel : public TaveloTableModel {
    Q_OBJECT
public:
    ValueTableModel(std::shared_ptr<ValueTable> table, QString time_system, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const std::shared_ptr<ValueTable>& value_table() const { return _table; }
    QVector<int> selected_rows() const;
    // The text of a stored value of `column`.
    QString display(int column, const QVariant& value) const;

    void add(int row);
    void delete_(const QVector<int>& rows);
    void sort();
    // The rows that convert go in at `row` as one command; the others are
    // skipped and logged. A header names the columns by key or label; one
    // naming none of this table's columns is read as a first data row.
    // The number of rows inserted.
    int paste(int row, const QStringList& header, const QVector<QStringList>& records);
    // The header keys, then the stored values of the selected rows.
    void copy_selected_rows() const;
    // Throws ClipboardFormatError for a clipboard without text.
    int paste_at_selection();

private:
    // The pasted header as this table's keys, or empty for no usable header.
    QStringList pasted_keys(const QStringList& header) const;
    bool is_time(int column) const;

    std::shared_ptr<ValueTable> _table;
    QString _time_system;
};
