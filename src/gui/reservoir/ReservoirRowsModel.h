#pragma once

#include "core/model/reservoir/Reservoir.h"
#include "gui/framework/table/TaveloTableModel.h"

#include <QVector>

// The elevation and area rows of one reservoir. The list commands of the
// framework find elements by identity, which value rows lack: this model
// pushes the position commands of ReservoirRowCommands.h instead.
class ReservoirRowsModel : public TaveloTableModel {
    Q_OBJECT
public:
    ReservoirRowsModel(ReservoirPtr reservoir, QTableView* view, QUndoStack* undo,
        std::shared_ptr<const TaveloTranslate> trad, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Four decimals, centred.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A text that is not a number is logged and leaves the cell as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const ReservoirPtr& reservoir() const { return _reservoir; }
    QVector<int> selected_rows() const;

    void add(int row);
    void delete_(const QVector<int>& rows);
    void sort(bool reverse = false);
    // Nothing for no rows, nor when a row is not two numbers.
    void paste(int row, const QVector<QStringList>& rows);
    void copy_selected_rows() const;
    // Throws ClipboardFormatError for a clipboard without text.
    void paste_at_selection();

private:
    ReservoirPtr _reservoir;
};
