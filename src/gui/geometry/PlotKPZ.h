#pragma once

#include "core/geometry/Reach.h"
#include "gui/framework/plot/TaveloPlot.h"
#include "gui/geometry/PlotLines.h"

#include <array>

// The long profile of a reach: a bar from the lowest to the highest point of
// every cross-section at its KP, the bars of a highlighted KP range
// (set_highlight with a KpRange) again in the highlight colour, the complete
// guide lines, the bed line and the previous, current and next bars.
class PlotKPZ : public TaveloPlot {
public:
    PlotKPZ(ReachPtr reach, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas = nullptr,
        TaveloPlotToolbar* toolbar = nullptr, QTableView* table = nullptr, QWidget* parent = nullptr);

    void draw() override;
    // With an index only the overlay bars move; any other change redraws.
    void update(std::optional<int> index = std::nullopt) override;

    enum Overlay { Previous, Current, Next };
    PolylineSet* bars() const { return _bars; }
    PolylineSet* highlighted() const { return _highlighted; }
    const QVector<QCPCurve*>& guidelines() const { return _guidelines; }
    QCPCurve* bed() const { return _bed; }
    QCPCurve* overlay(Overlay which) const { return _overlays[which]; }

private:
    void draw_guidelines(int profiles_with_points);
    void show_overlays();

    ReachPtr _reach;
    PolylineSet* _bars = nullptr;
    PolylineSet* _highlighted = nullptr;
    QVector<QCPCurve*> _guidelines;
    QCPCurve* _bed = nullptr;
    std::array<QCPCurve*, 3> _overlays {};
};
