#pragma once

#include "core/model/reservoir/Reservoir.h"
#include "gui/series/SeriesPlot.h"

class QCPCurve;

// The area curve of one reservoir, in table order: a curve, not a graph,
// so that rows out of elevation order keep their place.
class ReservoirPlot : public SeriesPlot {
public:
    ReservoirPlot(ReservoirPtr reservoir, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
        TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent = nullptr);

    QCPCurve* line() const;

protected:
    int rows() const override { return _reservoir->len(); }
    QCPAbstractPlottable* new_line() override;
    void set_points() override;

private:
    ReservoirPtr _reservoir;
};
