/*
 * Draws small made-up reaches with PlotXY, PlotKPZ and PlotAC and inspects what the curves hold:
 * point counts, colours, legend entries and axis labels. reach_of_names supplies the reaches, and
 * the expected numbers follow from its count of sections and names. The plots take their data at
 * draw(), after which update() applies a new highlight or moves to another section. The last test
 * needs no reach: it paints two lines on a bare canvas and looks at the pixels.
 */
#include "core/geometry/GeometryFixtures.h"
#include "core/geometry/Reach.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotAC.h"
#include "gui/geometry/PlotKPZ.h"
#include "gui/geometry/PlotLines.h"
#include "gui/geometry/PlotXY.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Cross-sections at KP 0, 100, ... with the given point names.
ReachPtr reach_of_names(int count, const std::vector<const char*>& names)
{
    // Section i has one point per name, so the list of names also sets the number of points. Point
    // k gets k, 100 * i and (k % 3) + 1; with four names the third value runs 1, 2, 3, 1. The
    // sections share the status object of the reach.
    auto reach = std::make_shared<Reach>(std::make_shared<SavedStatus>());
    for (int i = 0; i < count; ++i) {
        std::vector<P> points;
        for (size_t k = 0; k < names.size(); ++k)
            points.push_back({ double(k), 100.0 * i, double((k % 3) + 1), names[k] });
        reach->insert_profile(i, section(points, reach->status(), 100.0 * i));
    }
    return reach;
}

TEST(GeometryPlots, HighlightedKpRangeDrawsItsCrossSectionsApart)
{
    const ReachPtr reach = reach_of_names(5, { "", "", "" });
    const auto trad = std::make_shared<MainTranslate>();
    PlotXY plan(reach, trad);
    PlotKPZ profile(reach, trad);
    for (TaveloPlot* plot : std::initializer_list<TaveloPlot*> { &plan, &profile })
        plot->set_highlight(KpRange { 100.0, 300.0 }.to_variant());
    plan.draw();
    profile.draw();
    // Bounds included: KP 100, 200 and 300 are highlighted.
    EXPECT_EQ(plan.highlighted()->point_count(), 3 * 3 + 2);
    // Counts include one break between neighbouring lines. Of five sections with three points, the
    // three highlighted give 9 + 2 = 11, and the two left over, at KP 0 and 400, give 6 + 1 = 7:
    // the plan moves a highlighted section from one set to the other.
    EXPECT_EQ(plan.sections()->point_count(), 2 * 3 + 1);
    EXPECT_EQ(plan.highlighted()->pen().color(), TaveloPlot::color_plot_highlight);
    EXPECT_EQ(profile.highlighted()->point_count(), 3 * 2 + 2);
    // Unlike the plan, the profile keeps all five bars in the main set, 10 + 4 = 14, and has the
    // highlighted ones in a second set as well, 6 + 2 = 8.
    EXPECT_EQ(profile.bars()->point_count(), 5 * 2 + 4);
    EXPECT_EQ(profile.highlighted()->points().at(0).x(), 100.0);

    // An empty variant clears the highlight, and update() is enough to show it without a new
    // draw().
    plan.set_highlight(QVariant());
    plan.update();
    EXPECT_EQ(plan.highlighted()->point_count(), 0);
    EXPECT_EQ(plan.canvas()->xAxis->label(), QStringLiteral("X (m)"));
    EXPECT_EQ(profile.canvas()->yAxis->label(), QStringLiteral("Height (m)"));
}

TEST(GeometryPlots, GuideLinesFollowTheNamesOfEveryCrossSection)
{
    const ReachPtr reach = reach_of_names(3, { "rg", "", "axe", "rd" });
    // Only the middle section gets this name, so it must not produce a fourth guide line. The
    // three expected are "rg", "axe" and "rd", each with one point per section.
    reach->profile(1)->point(1)->set_name(QStringLiteral("odd"));
    PlotXY plan(reach, nullptr);
    PlotKPZ profile(reach, nullptr);
    plan.draw();
    profile.draw();
    ASSERT_EQ(plan.guidelines().size(), 3);
    ASSERT_EQ(profile.guidelines().size(), 3);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(plan.guidelines()[g]->dataCount(), 3);
        EXPECT_EQ(profile.guidelines()[g]->pen().color(), TaveloPlot::colors[g]);
    }
    // One bed point for each of the three sections.
    EXPECT_EQ(profile.bed()->dataCount(), 3);
    EXPECT_EQ(profile.bed()->pen().style(), Qt::DotLine);
}

TEST(GeometryPlots, CrossSectionNamesTakeTheColourOfTheirGuideLine)
{
    std::vector<const char*> twelve { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l" };
    const struct {
        const char* name;
        ReachPtr reach;
        int annotated;
        bool complete;
    } cases[] = {
        { "twelve complete", reach_of_names(3, twelve), 12, true },
        { "three incomplete",
            [] {
                // Only the last section loses its names, while the loop below shows the middle
                // one. Its three names are still annotated there, but in grey, since no name runs
                // through the whole reach any more.
                auto r = reach_of_names(3, { "x", "y", "z" });
                r->profile(2)->point(0)->set_name(QString());
                r->profile(2)->point(1)->set_name(QString());
                r->profile(2)->point(2)->set_name(QString());
                return r;
            }(),
            3, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlotAC plot(c.reach, nullptr);
        plot.draw();
        // Moves from the first section to the middle one, so that there is a previous section,
        // profile 0, whose points are counted below.
        plot.update(1);
        ASSERT_EQ(plot.annotations().size(), c.annotated);
        for (int i = 0; i < c.annotated; ++i) {
            // Ten colours are used in turn: with twelve names, i = 10 and i = 11 take colours 0
            // and 1 again.
            const QColor expected = c.complete ? TaveloPlot::colors[i % 10] : QColor(QStringLiteral("grey"));
            EXPECT_EQ(plot.annotations()[i]->color(), expected) << i;
        }
        EXPECT_EQ(plot.line(PlotAC::Previous)->dataCount(), int(c.reach->profile(0)->number_points()));
    }
    PlotAC plot(reach_of_names(3, twelve), nullptr);
    plot.draw();
    EXPECT_EQ(plot.annotations()[10]->color(), TaveloPlot::colors[0]);
    EXPECT_TRUE(plot.canvas()->legend->visible());
    // The legend names only the sections drawn, under the axes where it
    // covers no bank: at the first section there is no previous one.
    EXPECT_EQ(plot.canvas()->legend->layout(), plot.canvas()->plotLayout());
    // Reads the legend afresh at each call. The cast passes over entries that do not stand for a
    // curve.
    const auto names = [&plot] {
        QStringList shown;
        for (int i = 0; i < plot.canvas()->legend->itemCount(); ++i)
            if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot.canvas()->legend->item(i)))
                shown << item->plottable()->name();
        return shown;
    };
    EXPECT_EQ(names(), QStringList({ QStringLiteral("Cross-section"), QStringLiteral("Next cross-section") }));
    // Only the middle one of the three sections has both neighbours, hence three entries; at index
    // 2, the last, the next one drops out.
    plot.update(1);
    EXPECT_EQ(names().size(), 3);
    plot.update(2);
    EXPECT_FALSE(names().contains(QStringLiteral("Next cross-section")));
}

TEST(GeometryPlots, PolylinesBreakBetweenTheirLines)
{
    TaveloCanvas canvas;
    canvas.resize(500, 400);
    Polylines lines;
    lines.add(0, 0);
    lines.add(10, 0);
    lines.begin_line();
    lines.add(0, 10);
    lines.add(10, 10);
    PolylineSet* set = plot_lines::new_set(&canvas, QPen(Qt::red, 1.0), true);
    set->set_data(lines);
    // Starts as false so that the check below proves that the call set it. The range of exactly 0
    // to 10 shows that the break between the lines does not count as a value.
    bool found = false;
    EXPECT_EQ(set->getValueRange(found), QCPRange(0, 10));
    EXPECT_TRUE(found);
    canvas.rescaleAxes();
    canvas.xAxis->setRange(-1, 11);
    canvas.yAxis->setRange(-1, 11);
    // The image has the same size as the canvas, so the pixel positions that the axes return can
    // be used directly as image coordinates.
    const QImage image = canvas.toPixmap(500, 400).toImage();
    const auto pixel = [&](double x, double y) {
        return image.pixelColor(int(canvas.xAxis->coordToPixel(x)), int(canvas.yAxis->coordToPixel(y)));
    };
    // The midpoints of the two lines are red. A stroke joining them would run from (10, 0) to (0,
    // 10) and so pass through (5, 5), the third point sampled.
    EXPECT_EQ(pixel(5, 0), QColor(Qt::red));
    EXPECT_EQ(pixel(5, 10), QColor(Qt::red));
    // No line from the end of the first to the start of the second.
    EXPECT_NE(pixel(5, 5), QColor(Qt::red));
}

}
