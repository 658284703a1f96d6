#pragma once

#include "gui/results/ResultsPlot.h"

#include <QVector>

namespace results {

// The current cross-section against the stations of its points, with the
// water level and the wetted area at the current time and the largest water.
class PlotAC : public ResultsPlot {
public:
    PlotAC(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas = nullptr, TaveloPlotToolbar* toolbar = nullptr, QWidget* parent = nullptr);

    QCPCurve* section() const { return _section; }
    QCPCurve* water() const { return _water; }
    QCPCurve* max_water() const { return _max; }
    // One filled polygon per wet stretch.
    const QVector<QCPCurve*>& wet_areas() const { return _areas; }

protected:
    void draw_all() override;
    void on_profile() override;
    void on_timestamp() override;

private:
    void show_section();
    void show_water();

    std::vector<double> _stations;
    std::vector<double> _elevations;
    QCPCurve* _section = nullptr;
    QCPCurve* _water = nullptr;
    QCPCurve* _max = nullptr;
    QVector<QCPCurve*> _areas;
};

// The polygons of water at `level` over the section (stations, elevations):
// each maximal run of points below the level, closed at the interpolated
// crossings.
std::vector<QVector<QPointF>> wet_polygons(const std::vector<double>& x, const std::vector<double>& z, double level);

}
