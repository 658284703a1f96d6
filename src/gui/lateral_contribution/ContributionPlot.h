#pragma once

#include "core/model/tools/ValueTable.h"
#include "gui/series/SeriesPlot.h"

#include <memory>

class PolylineSet;

// A lateral contribution's series in table order, as one plottable: a
// hydrograph of 100,000 rows draws in the time of the pixels it covers.
class ContributionPlot : public SeriesPlot {
public:
    // `durations`: a time column 0 gets "DDD:HH:MM:SS" ticks, else dates.
    ContributionPlot(std::shared_ptr<ValueTable> values, bool durations, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent = nullptr);

    PolylineSet* line() const;

private:
    QCPAbstractPlottable* new_line() override;
    void set_points() override;
    int rows() const override { return _series->len(); }

    std::shared_ptr<ValueTable> _series;
};
