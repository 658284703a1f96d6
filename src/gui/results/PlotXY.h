#pragma once

#include "gui/results/ResultsPlot.h"

class PolylineSet;

namespace results {

// The plan view of a reach with the wetted area between the water's edges
// at the current time, the edges of the largest water, the overflows, the
// guide lines and the current cross-section.
class PlotXY : public ResultsPlot {
public:
    PlotXY(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas = nullptr, TaveloPlotToolbar* toolbar = nullptr, QWidget* parent = nullptr);

    PolylineSet* sections() const { return _sections; }
    QCPCurve* water() const { return _water; }
    QCPCurve* max_left() const { return _max_lines[0]; }
    QCPCurve* max_right() const { return _max_lines[1]; }
    // The red "x" at the overflows of the largest water, the red "o" at
    // those of the current time.
    QCPGraph* max_overflow() const { return _max_overflow; }
    QCPGraph* overflow() const { return _overflow; }
    QCPCurve* current_section() const { return _current; }

protected:
    void draw_all() override;
    void on_profile() override;
    void on_timestamp() override;

private:
    void show_water();
    void show_current();

    PolylineSet* _sections = nullptr;
    QCPCurve* _water = nullptr;
    QCPCurve* _max_lines[2] = { nullptr, nullptr };
    QCPGraph* _max_overflow = nullptr;
    QCPGraph* _overflow = nullptr;
    QCPCurve* _current = nullptr;
};

}
