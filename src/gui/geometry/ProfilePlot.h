#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "gui/framework/plot/TaveloPlot.h"

#include <QVector>
#include <memory>
#include <optional>

class OnpickEvent;
class PointNameLabels;
class QCPCurve;

// One cross-section, transverse abscissa against elevation, with its point
// names; Ctrl+click picks a point's row, Shift+click reads the wetted
// section at the clicked elevation.
class ProfilePlot : public TaveloPlot {
public:
    ProfilePlot(ProfileXYZPtr profile, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
        TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent);
    ~ProfilePlot() override;

    void draw() override;
    void update(std::optional<int> index = std::nullopt) override;

    // Null while nothing is drawn.
    QCPCurve* section() const { return _section; }
    PointNameLabels* names() const { return _names; }
    OnpickEvent* onpick() const { return _onpick.get(); }
    OnpickEvent* onclick() const { return _onclick.get(); }

private:
    // What the read-outs of a drawn section work on, in point order.
    struct Section {
        QVector<double> s, z, x, y;
    };
    // Nothing without an abscissa for every point.
    std::optional<Section> draw_section();
    void decorate_axes();
    void leave_margins();

    ProfileXYZPtr _profile;
    QCPCurve* _section = nullptr;
    PointNameLabels* _names = nullptr;
    std::unique_ptr<OnpickEvent> _onpick;
    std::unique_ptr<OnpickEvent> _onclick;
};
