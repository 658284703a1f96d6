/*
 * Draws three neighbouring cross-sections as station against elevation and writes the point names
 * of the middle one. draw() rebuilds the axes, curves and legend and sets _init at its end; after
 * that update() only refills the three curves and replaces the texts. While _init is false,
 * update() falls back on draw(). The complete guide lines are computed in draw() alone, so the
 * name colours after an update() still rest on the last full drawing.
 */
#include "gui/geometry/PlotAC.h"

#include "core/tools/Timers.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/GeometryTranslate.h"
#include "gui/geometry/PlotLines.h"

namespace {

Timer draw_timer("gui", "PlotAC::draw");
Timer update_timer("gui", "PlotAC::update");

}

PlotAC::PlotAC(ReachPtr reach, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
    TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : TaveloPlot(std::move(trad), canvas, 4, 9, 100, toolbar, table, parent)
    , _reach(std::move(reach))
{
    _label_x = GeometryTranslate().text(QStringLiteral("transverse_abscissa"));
    _label_y = UnitTranslate()[QStringLiteral("unit_height")].value_or(QString());
    _isometric_axis = false;
    _auto_relim_update = true;
    _autoscale_update = true;
}

void PlotAC::draw()
{
    draw_timer([&] {
        init_axes();
        _lines = {};
        _annotations.clear();
        _complete.clear();
        // Stays false when a reach of fewer than two sections returns early below, so the next
        // update() tries a full drawing again.
        _init = false;
        _canvas->legend->setVisible(false);
        if (_reach)
            if (const auto names = _reach->compute_guidelines())
                _complete = QStringList(names->first.begin(), names->first.end());
        if (!_reach || _reach->number_profiles() < 2) {
            idle();
            return;
        }
        const GeometryTranslate words;
        // The rows follow the order of the enum Line, since k is used as the index of both looks
        // and _lines.
        const struct {
            const char* name;
            QColor color;
            double width;
            Qt::PenStyle style;
        } looks[] = { { "prev_cs", color_plot_previous, 1.5, Qt::DashLine },
            { "cs", color_plot_current, 1.5, Qt::SolidLine }, { "next_cs", color_plot_next, 1.6, Qt::DashLine } };
        for (int k = 0; k < 3; ++k) {
            _lines[k] = plot_lines::new_curve(_canvas, QPen(looks[k].color, looks[k].width, looks[k].style));
            _lines[k]->setName(words.text(QString::fromLatin1(looks[k].name)));
        }
        // With no current section the first one is shown, as in update().
        const int current = _current_data.isValid() ? _current_data.toInt() : -1;
        show_lines(std::max(current, 0));
        place_legend_below();
        annotate(std::max(current, 0));
        idle();
        _init = true;
    });
}

// A cross-section without a station is left out, and so is its legend
// entry: the first section has no previous one to name.
void PlotAC::set_line(Line which, int index)
{
    // For the first section the previous index is -1. A null profile leaves this line empty, and
    // it is still set on the curve so that the points of the section shown before do not stay.
    Polylines line;
    bool drawn = false;
    if (const ProfileXYZPtr profile = _reach->profile(index))
        if (const auto station = profile->get_station()) {
            const auto& points = profile->points();
            for (size_t i = 0; i < points.size(); ++i)
                line.add((*station)[i], points[i]->z());
            drawn = !points.empty();
        }
    line.set_on(_lines[which]);
    if (drawn)
        _lines[which]->addToLegend();
    else
        _lines[which]->removeFromLegend();
}

void PlotAC::show_lines(int current)
{
    set_line(Previous, current - 1);
    set_line(Current, current);
    set_line(Next, current + 1);
}

void PlotAC::annotate(int current)
{
    // removeItem() also deletes the text, so the pointers are dead after the loop and the list is
    // cleared before any early return.
    for (QCPItemText* item : _annotations)
        _canvas->removeItem(item);
    _annotations.clear();
    const ProfileXYZPtr profile = _reach->profile(current);
    if (!profile)
        return;
    const auto station = profile->get_station();
    if (!station)
        return;
    QFont font = _canvas->font();
    font.setPointSize(11);
    const auto& points = profile->points();
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i]->is_named())
            continue;
        auto* text = new QCPItemText(_canvas);
        text->setText(points[i]->name());
        text->position->setCoords((*station)[i], points[i]->z());
        text->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setFont(font);
        // With “rg”, “rd”, “lit” as complete guide lines, “rd” has index 1 and takes colors[1].
        // Past the end of the palette the colours start again; a name that some section lacks
        // gives -1 and is written in grey.
        const int guide = _complete.indexOf(points[i]->name());
        text->setColor(guide < 0 ? QColor(QStringLiteral("grey")) : colors[guide % colors.size()]);
        text->setClipToAxisRect(true);
        _annotations << text;
    }
}

void PlotAC::update(std::optional<int> index)
{
    // Set before the test of _init, so that the full drawing also starts from the new section.
    if (index)
        set_current(*index);
    if (!_init) {
        draw();
        return;
    }
    // _init is true only after draw() has found a reach, so _reach needs no test from here on.
    update_timer([&] {
        const int current = _current_data.isValid() ? _current_data.toInt() : 0;
        show_lines(current);
        annotate(current);
        update_idle();
    });
}
