#pragma once

#include "gui/results/ResultsPlot.h"

#include <QVector>

namespace results {

// The long profile of a reach against the KPs: the bed (and the tops of its
// sediment layers when the run carried sediment), the water line and the
// wetted area at the current time, the largest water, the overflows and
// the current cross-section.
class PlotKPC : public ResultsPlot {
public:
    PlotKPC(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas = nullptr, TaveloPlotToolbar* toolbar = nullptr, QWidget* parent = nullptr);

    // The bed line: the lowest elevations, or the top of the top layer.
    QCPGraph* bed() const { return _bed; }
    // Without sediment empty; with n layers the n lines under the bed,
    // deepest first.
    const QVector<QCPGraph*>& layer_lines() const { return _layer_lines; }
    QCPGraph* water() const { return _water; }
    QCPGraph* max_water() const { return _max; }
    QCPGraph* overflow() const { return _overflow; }
    QCPCurve* current_section() const { return _current; }

protected:
    void draw_all() override;
    void on_profile() override;
    void on_timestamp() override;

private:
    void show_time();
    void show_current();

    QVector<double> _kp;
    QVector<double> _lowest;
    // Per layer, per cross-section: the layer tops and the thicknesses at the first time.
    std::vector<std::vector<double>> _initial_tops;
    std::vector<std::vector<double>> _initial_heights;
    bool _sediment = false;
    QCPGraph* _bed = nullptr;
    QVector<QCPGraph*> _layer_lines;
    QCPGraph* _water = nullptr;
    QCPGraph* _max = nullptr;
    QCPGraph* _overflow = nullptr;
    QCPCurve* _current = nullptr;
};

}
