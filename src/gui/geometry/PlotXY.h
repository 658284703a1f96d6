#pragma once

#include "core/geometry/Reach.h"
#include "gui/framework/plot/TaveloPlot.h"
#include "gui/geometry/PlotLines.h"

#include <array>

// The plan view of a reach: every cross-section and every complete guide
// line, the cross-sections of a highlighted KP range (set_highlight with a
// KpRange) in the highlight colour, and the previous, current and next
// cross-sections over them.
class PlotXY : public TaveloPlot {
public:
    PlotXY(ReachPtr reach, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas = nullptr,
        TaveloPlotToolbar* toolbar = nullptr, QTableView* table = nullptr, QWidget* parent = nullptr);

    void draw() override;
    // With an index, the current cross-section moves and only the overlays
    // are drawn again; without, the reach changed and its lines follow.
    void update(std::optional<int> index = std::nullopt) override;

    enum Overlay { Previous, Current, Next };
    PolylineSet* sections() const { return _sections; }
    PolylineSet* highlighted() const { return _highlighted; }
    const QVector<QCPCurve*>& guidelines() const { return _guidelines; }
    QCPCurve* overlay(Overlay which) const { return _overlays[which]; }

private:
    void set_lines(bool recount);
    void show_overlays();

    ReachPtr _reach;
    PolylineSet* _sections = nullptr;
    PolylineSet* _highlighted = nullptr;
    QVector<QCPCurve*> _guidelines;
    std::array<QCPCurve*, 3> _overlays {};
};
