/*
 * Checks the hydraulic read-out of a cross-section at a given level: width, wetted area, perimeter
 * and water polygons. Sections are simple enough for the wet parts to be triangles, which the
 * tests describe by their corners and sum for comparison with the result. The level passes through
 * two limits first: the section is trimmed to its banks, then the level is held at the lower one.
 */
#include "core/geometry/WaterLine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A wetted triangle between two crossings and one wet point: what the
// read-out must find, measured by hand.
struct Triangle {
    double x_left, x_right, x_bed, depth;
    double width() const { return x_right - x_left; }
    double area() const { return width() * depth / 2.0; }
    double sides() const { return std::hypot(x_bed - x_left, depth) + std::hypot(x_right - x_bed, depth); }
};

// Sums the triangles, since the line reports totals over its wet stretches. The perimeter counts
// the two bed sides and leaves out the water surface.
void expect_read_out(const WaterLine& line, std::initializer_list<Triangle> expected)
{
    double width = 0, area = 0, sides = 0;
    for (const Triangle& t : expected) {
        width += t.width();
        area += t.area();
        sides += t.sides();
    }
    EXPECT_EQ(line.polygons.size(), static_cast<int>(expected.size()));
    EXPECT_NEAR(line.width, width, 1e-9);
    EXPECT_NEAR(line.area, area, 1e-9);
    EXPECT_NEAR(line.perimeter, sides, 1e-9);
}

TEST(WaterLine, VShapedSectionHasOnePolygonBetweenItsCrossings)
{
    // Banks at 2 m (left) and 4 m (right), bed at 0 m, read at 1 m.
    const auto out = hydraulic_read_out({ 0, 2, 4 }, { 2, 0, 4 }, 1.0);
    ASSERT_TRUE(out);
    EXPECT_DOUBLE_EQ(out->level, 1.0);
    // The left side falls 2 m over 2 m and meets level 1 at x = 1; the right rises 4 m over 2 m
    // and meets it at 2.5. The area is 1.5 × 1 / 2 = 0.75.
    expect_read_out(out->line, { { 1.0, 2.5, 2.0, 1.0 } });
    // The outline runs along the surface from left to right, returns over the bed and repeats its
    // first point to close.
    const QVector<QPointF> outline { { 1, 1 }, { 2, 1 }, { 2.5, 1 }, { 2, 0 }, { 1, 1 } };
    EXPECT_EQ(out->line.polygons.value(0), outline);
}

TEST(WaterLine, IslandGivesTwoWetStretchesSummed)
{
    const auto out = hydraulic_read_out({ 0, 1, 2, 3, 4 }, { 3, 0, 2, 0, 3 }, 1.0);
    ASSERT_TRUE(out);
    // The outer sides slope 3 m per metre, so level 1 is met 2/3 m from each end; the island's
    // sides meet it at 1.5 and 2.5.
    expect_read_out(out->line, { { 2.0 / 3.0, 1.5, 1.0, 1.0 }, { 2.5, 4.0 - 2.0 / 3.0, 3.0, 1.0 } });
}

TEST(WaterLine, LeveeOnTheLeftBankIsTrimmedBeforeTheLowerBank)
{
    const QVector<double> x { 0, 1, 2, 3 };
    const QVector<double> z { 1, 3, 0, 2 };
    // The highest point left of the bed is the levee at x = 1, so the point before it goes. The
    // banks are then 3 and 2, and the lower is 2.
    const TrimmedSection trimmed = geometrie_sans_rebord(x, z);
    EXPECT_EQ(trimmed.x, (QVector<double> { 1, 2, 3 }));
    EXPECT_DOUBLE_EQ(trimmed.lower_bank, 2.0);

    // The levee foot (z = 1) is below this level but outside the channel.
    const auto out = hydraulic_read_out(x, z, 1.5);
    ASSERT_TRUE(out);
    expect_read_out(out->line, { { 1.5, 2.75, 2.0, 1.5 } });
}

TEST(WaterLine, ClickAboveTheLowerBankReadsAtTheLowerBank)
{
    const QVector<double> x { 0, 2, 4 };
    const QVector<double> z { 2, 0, 4 };
    const auto above = hydraulic_read_out(x, z, 3.5);
    const auto at_bank = hydraulic_read_out(x, z, 2.0);
    ASSERT_TRUE(above && at_bank);
    EXPECT_DOUBLE_EQ(above->level, 2.0);
    EXPECT_DOUBLE_EQ(above->line.area, at_bank->line.area);
    EXPECT_DOUBLE_EQ(above->line.perimeter, at_bank->line.perimeter);
    EXPECT_DOUBLE_EQ(above->line.width, at_bank->line.width);
    // At level 2 the water touches the left bank at x = 0 and meets the right side halfway up, at
    // x = 3.
    expect_read_out(above->line, { { 0.0, 3.0, 2.0, 2.0 } });
}

TEST(WaterLine, AtOrBelowTheLowestPointReadsNothing)
{
    const QVector<double> x { 0, 2, 4 };
    const QVector<double> z { 2, 0, 4 };
    const auto at_bed = hydraulic_read_out(x, z, 0.0);
    // A level equal to the bed gives a result with zeros, whereas a level below it, or a section
    // without points, gives none.
    ASSERT_TRUE(at_bed);
    EXPECT_EQ(at_bed->line.area, 0.0);
    EXPECT_EQ(at_bed->line.width, 0.0);
    EXPECT_EQ(at_bed->line.perimeter, 0.0);
    EXPECT_TRUE(at_bed->line.polygons.isEmpty());
    EXPECT_FALSE(hydraulic_read_out(x, z, -0.5));
    EXPECT_FALSE(hydraulic_read_out({}, {}, 1.0));
}

TEST(WaterLine, MonotonicSectionTrimsToOnePointAndReadsNothing)
{
    const TrimmedSection trimmed = geometrie_sans_rebord({ 0, 1, 2 }, { 3, 2, 1 });
    // The lowest point is at the end, so no channel lies between two banks. The one point left
    // encloses no water.
    EXPECT_EQ(trimmed.z, (QVector<double> { 3 }));
    const auto out = hydraulic_read_out({ 0, 1, 2 }, { 3, 2, 1 }, 2.5);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->line.polygons.isEmpty());
}

}
