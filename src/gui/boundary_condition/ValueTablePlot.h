#pragma once

#include "core/model/tools/ValueTable.h"
#include "gui/series/SeriesPlot.h"

class QCPGraph;

// A boundary condition's line is a function of column 0: the graph keeps
// its points sorted by key.
class ValueTablePlot : public SeriesPlot {
public:
    ValueTablePlot(std::shared_ptr<ValueTable> table, QString time_system, QString label_x, QString label_y,
        std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar,
        QTableView* view, QWidget* parent = nullptr);

    QCPGraph* line() const;

protected:
    int rows() const override { return _table->len(); }
    QCPAbstractPlottable* new_line() override;
    void set_points() override;

private:
    std::shared_ptr<ValueTable> _table;
};
