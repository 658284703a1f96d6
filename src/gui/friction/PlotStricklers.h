#pragma once

#include "core/model/friction/FrictionList.h"
#include "gui/framework/plot/TaveloPlot.h"

#include <QVector>

class QCPCurve;
class QCPItemRect;
class RiverReach;

// The main-channel and floodway coefficients along a reach, zone after zone
// by begin KP; the zones of the highlighted KP range (a KpRange) again in the
// highlight colour. Stretches of the reach that no drawn zone covers, and
// stretches that two zones cover, are shaded: the solver would read no
// coefficient there, or two.
class PlotStricklers : public TaveloPlot {
public:
    PlotStricklers(RiverReach* reach, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas = nullptr,
        TaveloPlotToolbar* toolbar = nullptr, QTableView* table = nullptr, QWidget* parent = nullptr);

    void draw() override;
    void update(std::optional<int> index = std::nullopt) override;

    enum Line { Minor, Medium };
    // Null until drawn with a fully defined zone.
    QCPCurve* line(Line which) const { return _lines[which]; }
    QCPCurve* highlighted(Line which) const { return _highlighted[which]; }
    // The shaded KP stretches, each (begin, end).
    const QVector<QPair<double, double>>& gaps() const { return _gaps; }
    const QVector<QPair<double, double>>& overlaps() const { return _overlaps; }

private:
    void shade(const QVector<QPair<double, double>>& stretches, const QColor& color, const QString& name);

    RiverReach* _reach;
    std::array<QCPCurve*, 2> _lines {};
    std::array<QCPCurve*, 2> _highlighted {};
    QVector<QPair<double, double>> _gaps;
    QVector<QPair<double, double>> _overlaps;
};
