/*
 * Pins down how a single cross-section and its points behave in memory, without a study or a file.
 * It covers stations, water limits, banks, extremes, edits, layer inheritance, clipboard rows and
 * ids. Most tests build their profile with section(). Where change tracking matters they pass in a
 * SavedStatus shared by the profile and its points, then read is_saved() to see whether an edit
 * counted as a change.
 */
#include "GeometryFixtures.h"
#include "core/model/sediment_layer/SedimentLayer.h"
#include "core/tools/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// NaN compares unequal to everything, itself included, so expected gaps need their own branch. A
// failing ASSERT leaves only this helper, and the caller's loop goes on with the next case.
void expect_stations(
    const std::optional<std::vector<double>>& actual, const std::vector<double>& expected, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(actual);
    ASSERT_EQ(actual->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan((*actual)[i])) << i;
        else
            EXPECT_NEAR((*actual)[i], expected[i], 1e-12) << i;
    }
}

// Below three points the result is an empty optional. That differs from a vector of NaN, which is
// the answer when there are enough points but no direction.
TEST(ProfileStation, NeedsThreePoints)
{
    for (size_t n : { 0u, 1u, 2u }) {
        std::vector<P> points(n, P { 1.0, 2.0, 3.0 });
        EXPECT_FALSE(section(points)->get_station()) << n;
    }
}

TEST(ProfileStation, OriginAndDirectionRules)
{
    struct Case {
        const char* what;
        std::vector<P> points;
        std::vector<double> station;
    };
    // A station is the signed distance from the origin, projected on a direction in plan. In the
    // first case the ends (0, 0) and (6, 8) give the direction (0.6, 0.8) and the lowest point (3,
    // 4) is the origin, so the first point gets -3 * 0.6 - 4 * 0.8 = -5. With rg and rd on the x
    // axis, the point (5, 5) gets 5: its offset across the line is dropped.
    const std::vector<Case> cases = {
        { "no named point: the lowest point is the origin", { { 0, 0, 5 }, { 3, 4, 1 }, { 6, 8, 4 } }, { -5, 0, 5 } },
        { "no named point: the first of equal lowest points is the origin",
            { { 0, 0, 5 }, { 3, 0, 1 }, { 6, 0, 1 }, { 9, 0, 5 } }, { -3, 0, 3, 6 } },
        { "one named point: direction from the ends, the named point at 0",
            { { 0, 0, 5 }, { 2, 0, 1, "axe" }, { 10, 0, 0 } }, { -2, 0, 8 } },
        { "two named points give the direction", { { 0, 0, 5 }, { 0, 0, 4, "rg" }, { 5, 5, 1 }, { 10, 0, 4, "rd" } },
            { 0, 0, 5, 10 } },
        { "named points with equal x: direction from the ends",
            { { 0, 0, 5 }, { 4, 1, 4, "rg" }, { 4, 3, 1, "rd" }, { 10, 0, 5 } }, { -4, 0, 0, 6 } },
        { "NaN plan coordinates: a gap, and the ends skip it",
            { { NaN, 0, 9 }, { 0, 0, 5 }, { 3, 4, 1 }, { 6, 8, 4 }, { 1, NaN, 9 } }, { NaN, -5, 0, 5, NaN } },
        { "ends that coincide in plan: no direction", { { 1, 1, 5 }, { 2, 2, 1 }, { 1, 1, 4 } }, { NaN, NaN, NaN } },
    };
    for (const Case& c : cases)
        expect_stations(section(c.points)->get_station(), c.station, c.what);
}

TEST(ProfileStation, ElevationsNeverEnter)
{
    auto a = section({ { 0, 0, 5 }, { 1, 0, 2 }, { 2, 0, 5 } });
    // Only the last elevation differs, 500 for 5, and the middle point stays the lowest. Elevation
    // may choose the origin, but it adds nothing to the distances.
    auto b = section({ { 0, 0, 5 }, { 1, 0, 2 }, { 2, 0, 500 } });
    EXPECT_EQ(*a->get_station(), *b->get_station());
}

TEST(ProfileWaterLimits, EndsAndCrossings)
{
    // A levee on the left: the inner point at 4 is above the first one.
    auto profile = section({ { 0, 0, 3 }, { 1, 0, 4 }, { 2, 0, 0 }, { 4, 0, 2 }, { 6, 0, 6 } });
    const auto& pts = profile->points();
    struct Case {
        double z;
        double left_x;
        double right_x;
        bool left_is_first;
        bool right_is_last;
    };
    // For z = 1 the left limit lies between x = 1 (z 4) and x = 2 (z 0), at 1 + 3/4 = 1.75, and
    // the right one between x = 2 (z 0) and x = 4 (z 2), at 3. For z = 3 the right limit lies
    // between x = 4 (z 2) and x = 6 (z 6), at 4 + 2 * 1/4 = 4.5.
    const std::vector<Case> cases = {
        { -1.0, 0, 6, true, true }, // below every point
        { 10.0, 0, 6, true, true }, // above both ends: not interpolated
        { 3.0, 0, 4.5, true, false }, // at the first point's level: i_left = 0
        { 1.0, 1.75, 3.0, false, false }, // both interpolated
        { 6.0, 0, 6, true, true }, // at the last point's level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        const auto [left, right] = profile->get_water_limits(c.z);
        ASSERT_TRUE(left && right);
        // Compares pointers: a limit at an end has to be the profile's own point, not a copy with
        // equal coordinates.
        EXPECT_EQ(left == pts.front(), c.left_is_first);
        EXPECT_EQ(right == pts.back(), c.right_is_last);
        EXPECT_NEAR(left->x(), c.left_x, 1e-12);
        EXPECT_NEAR(right->x(), c.right_x, 1e-12);
        if (!c.left_is_first) {
            // Exact, unlike x: an interpolated point carries the requested level itself.
            EXPECT_EQ(left->z(), c.z);
        }
        if (!c.right_is_last) {
            EXPECT_EQ(right->z(), c.z);
            // An interpolated point is detached and belongs to no profile.
            EXPECT_EQ(right->profile(), nullptr);
        }
    }
}

TEST(ProfileBanks, DetectionAndWidth)
{
    // Bank names match whatever their case and surrounding blanks, so "  RG " counts as rg. The
    // width runs from bank to bank, (3, 4) to (6, 8), which is 5; the outer points don't count.
    auto banks = section({ { 0, 0, 9 }, { 3, 4, 5, "  RG " }, { 5, 5, 0 }, { 6, 8, 5, "rd" }, { 20, 0, 9 } });
    EXPECT_TRUE(banks->has_standard_named_points());
    EXPECT_DOUBLE_EQ(banks->width_approximation(), 5.0);
    EXPECT_EQ(banks->get_point_by_name(QStringLiteral("rg")), banks->points()[1]);

    // rg1 is not rg, so the width falls back to the first and last points, in three dimensions:
    // sqrt(9 + 16 + 144) = 13. The KP has nine digits because a format with six significant digits
    // would print 123457 in the message.
    auto no_banks = section({ { 0, 0, 0 }, { 3, 4, 5, "rg1" }, { 3, 4, 12, "rd" } }, nullptr, 123456.789);
    EXPECT_FALSE(no_banks->has_standard_named_points());
    EXPECT_DOUBLE_EQ(no_banks->width_approximation(), 13.0);
    try {
        no_banks->get_point_by_name(QStringLiteral("rg"));
        FAIL() << "no point is named rg";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
            QStringLiteral("Invalid point name: rg for profile (%1) kp = 123456.789").arg(no_banks->id()));
    }
}

TEST(ProfileMinMax, SkipNaNAndFailWithoutNumbers)
{
    // NaN is skipped per coordinate, not per point: x_min takes its -3 from the point whose z is
    // NaN.
    auto profile = section({ { NaN, 1, 4 }, { 2, NaN, -1 }, { -3, 7, NaN } });
    EXPECT_EQ(profile->x_min(), -3);
    EXPECT_EQ(profile->x_max(), 2);
    EXPECT_EQ(profile->y_max(), 7);
    EXPECT_EQ(profile->z_min(), -1);
    EXPECT_THROW(section({ { 1, 1, NaN } })->z_min(), std::runtime_error);
}

// Equal keys keep their order in both directions. Sorting down gives a, c, b, d, whereas reversing
// the ascending b, d, a, c would give c, a, d, b.
TEST(ProfileEdits, SortsAreStableBothWays)
{
    auto status = std::make_shared<SavedStatus>();
    auto profile = section({ { 2, 0, 0, "a" }, { 1, 0, 0, "b" }, { 2, 0, 0, "c" }, { 1, 0, 0, "d" } }, status);
    profile->sort(QStringLiteral("x"));
    EXPECT_EQ(profile->names(), QStringList({ "b", "d", "a", "c" }));
    EXPECT_FALSE(status->is_saved());
    profile->sort(QStringLiteral("x"), true);
    EXPECT_EQ(profile->names(), QStringList({ "a", "c", "b", "d" }));
    profile->sort(QStringLiteral("anything but y or z sorts by x"));
    EXPECT_EQ(profile->names(), QStringList({ "b", "d", "a", "c" }));
}

TEST(ProfileEdits, SortWithIndexesRestoresAnOrder)
{
    auto profile = section({ { 0, 0, 0, "a" }, { 0, 0, 0, "b" }, { 0, 0, 0, "c" } });
    // Entry i is the new position of point i: a goes to 2, b to 0 and c to 1. Read as the source
    // of each slot, the same list would give c, a, b.
    profile->sort_with_indexes({ 2, 0, 1 });
    EXPECT_EQ(profile->names(), QStringList({ "b", "c", "a" }));

    // A list of the wrong length is logged and leaves the order alone; nothing is thrown.
    const QString log = log_of([&] { profile->sort_with_indexes({ 0, 1 }); });
    EXPECT_TRUE(log.contains(QStringLiteral("Indexes list do not correspond to point list")));
    EXPECT_EQ(profile->names(), QStringList({ "b", "c", "a" }));
}

TEST(ProfileEdits, MovesInsertsDeletes)
{
    auto status = std::make_shared<SavedStatus>();
    auto profile = section({ { 0, 0, 0, "a" }, { 0, 0, 0, "b" }, { 0, 0, 0, "c" } }, status);
    // Moving the first point up or the last one down does nothing, and must not mark the study as
    // changed either.
    profile->move_up_point(0);
    profile->move_down_point(2);
    EXPECT_EQ(profile->names(), QStringList({ "a", "b", "c" }));
    EXPECT_TRUE(status->is_saved());
    profile->move_down_point(0);
    profile->move_up_point(2);
    EXPECT_EQ(profile->names(), QStringList({ "b", "c", "a" }));

    const PointXYZPtr fresh = profile->insert(1);
    EXPECT_EQ(fresh->profile(), profile.get());
    EXPECT_EQ(profile->point(1), fresh);
    EXPECT_EQ(profile->point(4), nullptr);
    // Index 9 is out of range and is skipped; only b goes.
    profile->delete_i({ 0, 9 });
    EXPECT_EQ(profile->names(), QStringList({ "", "c", "a" }));
    profile->delete_points({ fresh });
    profile->add();
    profile->import_points({ { "1.5", "2", "3", "z" }, { "4", "5", "6" } });
    EXPECT_EQ(profile->names(), QStringList({ "c", "a", "", "z", "" }));
    EXPECT_EQ(profile->point(3)->x(), 1.5);
    EXPECT_THROW(profile->import_points({ { "1", "x", "3" } }), std::invalid_argument);
}

TEST(ProfileSediment, OwnAndInheritedLayers)
{
    auto status = std::make_shared<SavedStatus>();
    auto thin = std::make_shared<SedimentLayer>(status);
    thin->new_(0)->set_height(0.5);
    auto thick = std::make_shared<SedimentLayer>(status);
    thick->new_(0)->set_height(1.0);
    thick->new_(1)->set_height(2.0);

    auto profile = section({ { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 } }, status);
    profile->set_sl(thin);
    const auto& pts = profile->points();
    pts[1]->set_sl(thick);
    EXPECT_EQ(pts[0]->sl(), thin);
    EXPECT_EQ(pts[1]->sl(), thick);
    // One row per layer and one column per point. thin has a single layer, so its points are
    // filled up with 0 in the second row.
    EXPECT_EQ(profile->get_sl(), (std::vector<std::vector<double>> { { 0.5, 1.0, 0.5 }, { 0.0, 2.0, 0.0 } }));

    // Setting the cross-section's own layer makes the point follow it again.
    pts[1]->set_sl(thin);
    EXPECT_EQ(pts[1]->own_sl(), nullptr);
    // Had the point stored thin as its own set, it would still return thin after this change.
    profile->set_sl(thick);
    EXPECT_EQ(pts[1]->sl(), thick);
    EXPECT_TRUE(section({ { 0, 0, 0 } })->get_sl().empty());
}

TEST(ProfileClipboard, PointRows)
{
    auto profile = section({});
    // Without a header the fields are x, y, z and name, and a decimal comma is accepted.
    const auto plain = profile->point_from_data({}, { "1,5", "2,5", "10", "rg" });
    EXPECT_EQ(plain->x(), 1.5);
    EXPECT_EQ(plain->y(), 2.5);
    EXPECT_EQ(plain->z(), 10.0);
    EXPECT_EQ(plain->name(), QStringLiteral("rg"));
    EXPECT_EQ(plain->profile(), profile.get());
    // With five fields and no header, the fourth is not taken for a name.
    EXPECT_EQ(profile->point_from_data({}, { "1", "2", "3", "a", "b" })->name(), QString());

    // With a header, columns are found by name whatever their order, case, blanks or unit in
    // brackets. Unknown columns are skipped, and the missing y stays 0.
    const QStringList header { " X (m)", "Name", "z", "comment" };
    const auto keyed = profile->point_from_data(header, { "4", "rd", "7.25", "ignored" });
    EXPECT_EQ(keyed->x(), 4.0);
    EXPECT_EQ(keyed->y(), 0.0);
    EXPECT_EQ(keyed->z(), 7.25);
    EXPECT_EQ(keyed->name(), QStringLiteral("rd"));

    // The same row that parses without a header fails with one, because a decimal comma is then
    // refused.
    EXPECT_THROW(
        profile->point_from_data({ "x", "y", "z", "name" }, { "1,5", "2,5", "10", "rg" }), ClipboardFormatError);
    EXPECT_THROW(profile->point_from_data({}, { "1", "2" }), ClipboardFormatError);
    EXPECT_THROW(profile->point_from_data({}, { "1", "two", "3" }), ClipboardFormatError);
    // point_from_data() only builds the point. It refers to the profile but is not added to its
    // list.
    EXPECT_EQ(profile->number_points(), 0);
}

TEST(ProfileClipboard, CrossSectionRows)
{
    auto status = std::make_shared<SavedStatus>();
    const auto plain = ProfileXYZ::from_data({}, { " P1 ", "1500.5" }, nullptr, status);
    EXPECT_EQ(plain->name(), QStringLiteral("P1"));
    EXPECT_EQ(plain->kp(), 1500.5);
    EXPECT_EQ(plain->number_points(), 0);
    const auto keyed = ProfileXYZ::from_data({ "KP (m)", "name" }, { "12", "P2" }, nullptr, status);
    EXPECT_EQ(keyed->kp(), 12.0);
    EXPECT_EQ(keyed->name(), QStringLiteral("P2"));
    EXPECT_NE(keyed->id(), plain->id());
    EXPECT_THROW(ProfileXYZ::from_data({}, { "P3", "far" }, nullptr, status), ClipboardFormatError);
}

TEST(ProfileIds, NeverHandOutALoadedId)
{
    // Profiles draw their ids from one shared counter, so the test starts from a fresh id instead
    // of fixed numbers. An id loaded ahead of the counter pushes it on.
    const qint64 loaded = ProfileXYZ().id() + 7;
    ProfileXYZ from_file(loaded);
    EXPECT_GE(ProfileXYZ().id(), loaded + 1);
    // An id below the counter does not pull it back.
    ProfileXYZ old(1);
    // The check above used up at least loaded + 1, so the next id is at least loaded + 2 unless
    // the old id reset the counter.
    EXPECT_GE(ProfileXYZ().id(), loaded + 2);
}

TEST(PointXYZTest, ConversionsDistanceAndNaN)
{
    auto status = std::make_shared<SavedStatus>();
    PointXYZ p(0, 0, 0, QString(), nullptr, status);
    p.set(QStringLiteral("x"), QStringLiteral(" 3 "));
    p.set(QStringLiteral("y"), 4);
    EXPECT_FALSE(status->is_saved());
    EXPECT_THROW(p.set(QStringLiteral("z"), QStringLiteral("high")), std::invalid_argument);
    EXPECT_DOUBLE_EQ(p.dist(PointXYZ(0, 0, 12)), 13.0);
    EXPECT_FALSE(p.is_nan());
    // One NaN coordinate is enough for is_nan().
    p.set_z(NaN);
    EXPECT_TRUE(p.is_nan());
}

}
