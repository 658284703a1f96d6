#pragma once

#include "core/model/initial_conditions/InitialConditions.h"
#include "gui/framework/plot/TaveloPlot.h"

class QCPCurve;
class RiverReach;

// The water line over the bed along one reach, the wetted zone filled
// between them once every cross-section has a row at its KP.
class PlotInitialConditions : public TaveloPlot {
public:
    PlotInitialConditions(const RiverReach* reach, std::shared_ptr<const InitialConditions> data,
        std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar,
        QTableView* table);

    void draw() override;
    void update(std::optional<int> index = std::nullopt) override;

    QCPCurve* bed() const { return _bed; }
    // Null when there are no rows.
    QCPCurve* water() const { return _water; }
    // Null when some cross-section has no row at its KP.
    QCPCurve* water_zone() const { return _water_zone; }

private:
    const RiverReach* _reach;
    std::shared_ptr<const InitialConditions> _data;
    QCPCurve* _bed = nullptr;
    QCPCurve* _water = nullptr;
    QCPCurve* _water_zone = nullptr;
};

// The discharge of the rows along the reach.
class PlotDischarge : public TaveloPlot {
public:
    PlotDischarge(std::shared_ptr<const InitialConditions> data, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* table);

    void draw() override;
    void update(std::optional<int> index = std::nullopt) override;

    // Null when there are no rows.
    QCPCurve* discharge() const { return _discharge; }

private:
    std::shared_ptr<const InitialConditions> _data;
    QCPCurve* _discharge = nullptr;
};
