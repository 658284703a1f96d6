#pragma once

#include "core/model/hydraulic_structures/HydraulicStructure.h"
#include "gui/framework/plot/TaveloPlot.h"

class QCPCurve;
class QVBoxLayout;

// A new canvas under its navigation toolbar, at the end of `layout`.
std::pair<TaveloCanvas*, TaveloPlotToolbar*> add_plot_area(QWidget* window, QVBoxLayout* layout);

// The cross-section a structure stands at: the upstream one of the two the
// solver puts it between; null without reach or KP, or outside the reach.
ProfileXYZPtr structure_section(const HydraulicStructure* structure);

// The long profile of a structure's input reach: the bed line, one bar from
// the lowest to the highest point of every cross-section, and the bar of
// the structure's own cross-section in the current colour at its KP, and
// over it what each basic structure puts across the flow: a weir up to its
// crest, a gate below its sill and above its opening.
class StructureProfilePlot : public TaveloPlot {
public:
    StructureProfilePlot(std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar);

    void set_structure(HydraulicStructurePtr structure) { _structure = std::move(structure); }
    void draw() override;
    void update(std::optional<int> index = std::nullopt) override;

    // Null while nothing of that kind is drawn.
    QCPCurve* bed() const { return _bed; }
    QCPCurve* bars() const { return _bars; }
    QCPCurve* marker() const { return _marker; }
    const QVector<QCPCurve*>& crests() const { return _crests; }

private:
    HydraulicStructurePtr _structure;
    QCPCurve* _bed = nullptr;
    QCPCurve* _bars = nullptr;
    QCPCurve* _marker = nullptr;
    QVector<QCPCurve*> _crests;
};

// The cross-section at a structure's KP, station against elevation, with
// a dashed line across it at each crest, sill and gate lip.
class StructureSectionPlot : public TaveloPlot {
public:
    // `trad` holds the family's "unit_x".
    StructureSectionPlot(std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar);

    void set_structure(HydraulicStructurePtr structure) { _structure = std::move(structure); }
    void draw() override;
    void update(std::optional<int> index = std::nullopt) override;

    QCPCurve* section() const { return _section; }
    const QVector<QCPCurve*>& crests() const { return _crests; }

private:
    HydraulicStructurePtr _structure;
    QCPCurve* _section = nullptr;
    QVector<QCPCurve*> _crests;
};
