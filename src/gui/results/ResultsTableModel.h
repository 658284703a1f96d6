#pragma once

#include "gui/framework/table/TaveloTableModel.h"
#include "gui/results/ResultsPlotData.h"

// One of the results window's read-only tables, by its kind: "reach" (the
// results reaches), "profile" (the cross-sections of the current reach) or
// "raw_data" (the same cross-sections with "Z" and "Q" at the current time).
class ResultsTableModel : public TaveloTableModel {
    Q_OBJECT
public:
    ResultsTableModel(QTableView* view, results::PlotDataPtr data, const QString& kind,
        std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo, QObject* parent = nullptr);

    QString kind() const { return _opt_data.toString(); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex&, const QVariant&, int) override { return false; }

    void set_data(results::PlotDataPtr data);
    void set_reach(int reach);
    int reach() const { return _reach; }
    // The raw data follow the time; only the values' cells change.
    void set_timestamp(double timestamp);
    double timestamp() const { return _timestamp; }

private:
    results::PlotDataPtr _data;
    int _reach = 0;
    double _timestamp = 0;
    int _time = -1;
};
