#pragma once

#include "core/model/tools/ValueTable.h"
#include "gui/framework/table/TaveloTableModel.h"

#include <QVector>
#include <memory>

struct ParsedTable;

// The two columns of one series (the rows of a lateral contribution),
// headed by the labels of its column keys. Its commands work by position
// (SeriesCommands.h).
class SeriesTableModel : public TaveloTableModel {
    Q_OBJECT
public:
    // `durations`: times show as "DDD:HH:MM:SS" (the study's time system
    // "time"), else as local dates.
    SeriesTableModel(std::shared_ptr<ValueTable> series, bool durations, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A text the column cannot take is logged and leaves the cell as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const std::shared_ptr<ValueTable>& series() const { return _series; }
    QVector<int> selected_rows() const;

    void add(int row);
    void delete_(const QVector<int>& rows);
    void sort();
    // The header keys, then the selected rows' stored values.
    void copy_selected_rows() const;
    // The rows that convert go in at `row` as one command; the number
    // inserted is returned.
    int paste(int row, const ParsedTable& table);
    // At the first selected row, the top without a selection. Throws
    // ClipboardFormatError for a clipboard without text.
    int paste_at_selection();

private:
    std::shared_ptr<ValueTable> _series;
    bool _durations;
};
