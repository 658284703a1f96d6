#pragma once

#include "gui/results/ResultsPlot.h"

namespace results {

// The hydrograph of the current cross-section beside the largest discharge
// of the reach at each time, with an upright cursor at the current time
// and a marker where it meets the hydrograph.
class PlotH : public ResultsPlot {
public:
    PlotH(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas = nullptr, TaveloPlotToolbar* toolbar = nullptr, QWidget* parent = nullptr);

    QCPGraph* max_discharge() const { return _max; }
    QCPGraph* discharge() const { return _discharge; }
    QCPGraph* current_time() const { return _marker; }
    QCPItemStraightLine* cursor() const { return _cursor; }

protected:
    void draw_all() override;
    void on_profile() override;
    void on_timestamp() override;

private:
    void show_discharge();
    void show_marker();
    QString discharge_name() const;

    QVector<double> _times;
    QCPGraph* _max = nullptr;
    QCPGraph* _discharge = nullptr;
    QCPGraph* _marker = nullptr;
    QCPItemStraightLine* _cursor = nullptr;
};

}
