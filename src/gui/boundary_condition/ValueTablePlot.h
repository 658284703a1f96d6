#pragma once

#include "core/model/tools/ValueTable.h"
#include "gui/framework/plot/TaveloPlot.h"

class QCPGraph;

// Column 1 of a value table against column 0, as one line. Time ticks are
// durations in a study counting time from its start, dates otherwise.
class ValueTablePlot : public TaveloPlot {
public:
    ValueTablePlot(std::shared_ptr<ValueTable> table, QString time_system, QString label_x, QString label_y,
        std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar,
        QTableView* view, QWidget* parent = nullptr);

    // Nothing for an empty table; the next update then draws afresh.
    void draw() override;
    // Replaces the line's points once it is drawn.
    void update(std::optional<int> index = std::nullopt) override;

    QCPGraph* line() const { return _line; }

private:
    void set_ticks();
    void set_points();

    std::shared_ptr<ValueTable> _table;
    QString _time_system;
    QCPGraph* _line = nullptr;
};
