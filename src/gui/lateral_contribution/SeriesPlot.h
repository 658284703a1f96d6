#pragma once

#include "core/model/tools/ValueTable.h"
#include "gui/framework/plot/TaveloPlot.h"

#include <memory>

class PolylineSet;

// Column 1 of a series against column 0, in table order, as one plottable:
// a hydrograph of 100,000 rows draws in the time of the pixels it covers.
class SeriesPlot : public TaveloPlot {
public:
    // `durations`: a time column 0 gets "DDD:HH:MM:SS" ticks, else dates.
    SeriesPlot(std::shared_ptr<ValueTable> series, bool durations, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent = nullptr);

    // Empty axes for a series without rows; the next update draws afresh.
    void draw() override;
    // Replaces the line's points and re-limits the axes.
    void update(std::optional<int> index = std::nullopt) override;

    PolylineSet* line() const { return _line; }

private:
    void set_points();
    void set_ticks();

    std::shared_ptr<ValueTable> _series;
    bool _durations;
    PolylineSet* _line = nullptr;
};
