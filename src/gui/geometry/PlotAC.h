#pragma once

#include "core/geometry/Reach.h"
#include "gui/framework/plot/TaveloPlot.h"

#include <QStringList>
#include <array>

class QCPCurve;
class QCPItemText;

// The current cross-section of a reach between its previous and next ones,
// station against elevation, with the names of its points in the colours of
// their guide lines.
class PlotAC : public TaveloPlot {
public:
    PlotAC(ReachPtr reach, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas = nullptr,
        TaveloPlotToolbar* toolbar = nullptr, QTableView* table = nullptr, QWidget* parent = nullptr);

    void draw() override;
    // The lines and names follow the current cross-section of the index.
    void update(std::optional<int> index = std::nullopt) override;

    enum Line { Previous, Current, Next };
    QCPCurve* line(Line which) const { return _lines[which]; }
    const QVector<QCPItemText*>& annotations() const { return _annotations; }

private:
    void show_lines(int current);
    void annotate(int current);
    void set_line(Line which, int index);

    ReachPtr _reach;
    std::array<QCPCurve*, 3> _lines {};
    QVector<QCPItemText*> _annotations;
    // The complete guide lines of the last full drawing, in colour order.
    QStringList _complete;
};
