#include "gui/geometry/ProfilePlot.h"

#include "core/tools/Timers.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/OnpickEvent.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PointNameLabels.h"

namespace {

Timer draw_timer("ProfilePlot", "draw");

}

ProfilePlot::ProfilePlot(ProfileXYZPtr profile, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
    TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : TaveloPlot(std::move(trad), canvas, 4, 3, 100, toolbar, table, parent)
    , _profile(std::move(profile))
{
    _label_x = (*_trad)[QStringLiteral("transverse_abscissa")].value_or(QString());
    _label_y = (*_trad)[QStringLiteral("unit_height")].value_or(QString());
    _isometric_axis = false;
    // A wide pen on one long polyline is stroked as a whole: on a large
    // section that takes seconds, segment by segment it does not.
    _canvas->setPlottingHint(QCP::phFastPolylines, true);
}

ProfilePlot::~ProfilePlot() = default;

void ProfilePlot::draw()
{
    // The read-outs of the last drawing go with its markers.
    _onpick.reset();
    _onclick.reset();
    _section = nullptr;
    _names = nullptr;
    init_axes();
    decorate_axes();
    const auto drawn = draw_timer([this] { return draw_section(); });
    if (!drawn) {
        _section = nullptr;
        _names = nullptr;
        init_axes();
    }
    idle();
    if (_section)
        leave_margins();
    if (drawn && *drawn) {
        const Section& section = **drawn;
        for (auto* read_out : { &_onclick, &_onpick })
            *read_out = std::make_unique<OnpickEvent>(_canvas, section.s, section.z, section.x, section.y, _table);
        _onclick->attach_click();
        _onpick->attach_pick();
        // The rows selected before the redraw keep their markers.
        _onpick->update_select_point_point();
    }
    _init = true;
}

void ProfilePlot::update(std::optional<int>) { draw(); }

void ProfilePlot::leave_margins()
{
    // Points on the frame would be hard to pick and their names cut.
    for (QCPAxis* axis : { _canvas->xAxis, _canvas->yAxis }) {
        const QCPRange range = axis->range();
        const double margin = range.size() > 0 ? range.size() * 0.05 : 1.0;
        axis->setRange(range.lower - margin, range.upper + margin);
    }
    _canvas->replot(QCustomPlot::rpQueuedReplot);
    toolbar_update();
}

void ProfilePlot::decorate_axes()
{
    _canvas->setBackground(Qt::white);
    _canvas->axisRect()->setBackground(QColor(QStringLiteral("#F9F9F9")));
}

std::optional<ProfilePlot::Section> ProfilePlot::draw_section()
{
    if (_profile->number_points() < 3)
        return std::nullopt;
    const auto stations = _profile->get_station();
    if (!stations)
        return std::nullopt;
    const int n = _profile->number_points();
    Section section;
    QVector<double> t;
    for (QVector<double>* v : { &t, &section.s, &section.z, &section.x, &section.y })
        v->reserve(n);
    QVector<double> name_s, name_z;
    QStringList names;
    for (int i = 0; i < n; ++i) {
        const PointXYZ& p = *_profile->points()[size_t(i)];
        t << double(i);
        section.s << (*stations)[size_t(i)];
        section.z << p.z();
        section.x << p.x();
        section.y << p.y();
        if (!p.name().isEmpty()) {
            name_s << section.s.back();
            name_z << p.z();
            names << p.name();
        }
    }

    // A curve, not a graph: the section goes in point order, which need not
    // be the order of the abscissae.
    auto* line = new QCPCurve(_canvas->xAxis, _canvas->yAxis);
    line->setData(t, section.s, section.z, true);
    line->setPen(QPen(color_plot, 1.5));
    line->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssPlus, 7));
    line->removeFromLegend();
    _section = line;

    QFont font = _canvas->font();
    font.setPointSize(10);
    _names = new PointNameLabels(_canvas, name_s, name_z, names, font, Qt::black);
    return section;
}
