#pragma once

#include "core/model/reservoir/Reservoir.h"
#include "gui/framework/plot/TaveloPlot.h"

class QCPCurve;

// The area curve of one reservoir, in table order.
class ReservoirPlot : public TaveloPlot {
public:
    ReservoirPlot(ReservoirPtr reservoir, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
        TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent = nullptr);

    // Nothing for an empty table; the next update then draws afresh.
    void draw() override;
    // Replaces the points of the line once it is drawn.
    void update(std::optional<int> index = std::nullopt) override;

    QCPCurve* line() const { return _line; }

private:
    void set_points();

    ReservoirPtr _reservoir;
    QCPCurve* _line = nullptr;
};
