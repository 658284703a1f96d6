#pragma once

#include "core/geometry/Reach.h"
#include "core/model/sediment_layer/SedimentLayer.h"
#include "gui/framework/plot/TaveloPlot.h"

class QCPCurve;
class QVBoxLayout;

// A canvas of width × height inches at the end of the layout, under its
// plot toolbar when asked.
std::pair<TaveloCanvas*, TaveloPlotToolbar*> add_plot_canvas(
    QVBoxLayout* layout, QWidget* parent, bool with_toolbar = true, double width = 5, double height = 4);

// The plots of layer lines under a bed: the bed line solid and grey, the
// bottom of each layer dashed in the colour cycle, drawn from the deepest up.
class SedimentLinesPlot : public TaveloPlot {
public:
    using TaveloPlot::TaveloPlot;

    // Every update draws anew.
    void update(std::optional<int> index = std::nullopt) override;

    // The drawn lines, bed first, as (x, y) points.
    std::vector<std::vector<std::pair<double, double>>> lines() const;

protected:
    // init_axes(), and forgets the lines it cleared.
    void init_lines();
    // lines[0] is the bed, lines[k + 1] the bottom of layer k, each under
    // the points at x.
    void draw_lines(const std::vector<double>& x, const std::vector<std::vector<double>>& lines, double width);

private:
    std::vector<QCPCurve*> _curves;
};

// The layers of one set under a flat bed at 0, each line labelled.
class SedimentLayerPlot : public SedimentLinesPlot {
public:
    // The set list's small preview has no y label.
    SedimentLayerPlot(SedimentLayerPtr sl, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
        TaveloPlotToolbar* toolbar = nullptr, bool y_label = true);

    void draw() override;
    // "bottom" for the bed, then the layers' names.
    QStringList labels() const;

private:
    SedimentLayerPtr _sl;
};

// The layers under the lowest bed of each cross-section along the reach.
class ReachSedimentLayerPlot : public SedimentLinesPlot {
public:
    ReachSedimentLayerPlot(std::shared_ptr<Reach> reach, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas, TaveloPlotToolbar* toolbar);

    void draw() override;

private:
    std::shared_ptr<Reach> _reach;
};

// The layers under each point of one cross-section, against the stations.
class ProfileSedimentLayerPlot : public SedimentLinesPlot {
public:
    ProfileSedimentLayerPlot(ProfileXYZPtr profile, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
        TaveloPlotToolbar* toolbar);

    void draw() override;

private:
    ProfileXYZPtr _profile;
};
