/*
 * Tests a reach as an ordered list of cross-sections: numbering after edits, values gathered per
 * cross-section, guidelines through points of the same name, and the mean slope. Reaches are built
 * in memory, either by reach_of(), with one point per cross-section, or by inserting the results
 * of section(). Guidelines involve hidden state: the x, y and z getters read a cache, which
 * compute_guidelines() refreshes.
 */
#include "GeometryFixtures.h"
#include "core/geometry/Reach.h"
#include "core/model/sediment_layer/SedimentLayer.h"

#include <gtest/gtest.h>

namespace {

// A reach of cross-sections at the given KPs, each with one point at z.
std::unique_ptr<Reach> reach_of(const std::vector<std::pair<double, double>>& kp_z, SavedStatusPtr status = nullptr)
{
    // Cross-sections point back to their reach, so it lives on the heap, where its address stays
    // the same when ownership is handed to the caller.
    auto owner = std::make_unique<Reach>(std::move(status));
    Reach& reach = *owner;
    for (const auto& [kp, z] : kp_z) {
        // The parameter has been moved into the reach by now, so the status has to come from
        // there.
        auto p = section({ { 0, 0, z } }, reach.status(), kp);
        reach.insert_profile(reach.number_profiles(), p);
    }
    return owner;
}

QStringList names_of(const Reach& reach)
{
    QStringList names;
    for (const ProfileXYZPtr& p : reach.profiles())
        names << p->name();
    return names;
}

std::vector<int> nums_of(const Reach& reach)
{
    std::vector<int> nums;
    for (const ProfileXYZPtr& p : reach.profiles())
        nums.push_back(p->num());
    return nums;
}

void name_in_order(Reach& reach)
{
    // Letters follow the current positions, so a later order can be read straight from the names.
    for (int i = 0; i < reach.number_profiles(); ++i)
        reach.profile(i)->set_name(QString(QChar('a' + i)));
}

TEST(ReachList, EditsRenumberExceptMovesAndSorts)
{
    auto status = std::make_shared<SavedStatus>();
    const auto reach_owner = reach_of({ { 30, 0 }, { 10, 0 }, { 20, 0 }, { 10, 0 } }, status);
    Reach& reach = *reach_owner;
    name_in_order(reach);
    EXPECT_EQ(nums_of(reach), (std::vector<int> { 1, 2, 3, 4 }));
    // Building and naming count as changes. Clearing them here lets the next check see only the
    // two moves that do nothing.
    status->save();

    reach.move_up_profile(0);
    reach.move_down_profile(3);
    EXPECT_EQ(names_of(reach), QStringList({ "a", "b", "c", "d" }));
    EXPECT_TRUE(status->is_saved());

    // The KPs are a 30, b 10, c 20 and d 10. b stays ahead of d in both directions, since sorting
    // is stable.
    reach.sort();
    EXPECT_EQ(names_of(reach), QStringList({ "b", "d", "c", "a" }));
    reach.sort(true);
    EXPECT_EQ(names_of(reach), QStringList({ "a", "c", "b", "d" }));
    EXPECT_EQ(nums_of(reach), (std::vector<int> { 1, 3, 2, 4 })) << "sorting keeps the nums";
    EXPECT_FALSE(status->is_saved());

    const ProfileXYZPtr fresh = reach.insert(1);
    EXPECT_EQ(fresh->kp(), 0.0);
    EXPECT_EQ(fresh->reach(), &reach);
    // Unlike a sort, an insertion renumbers the whole list by position.
    EXPECT_EQ(nums_of(reach), (std::vector<int> { 1, 2, 3, 4, 5 }));
    // Indexes refer to the list before any deletion, here a, the new one, c, b, d, so a and c go.
    // Removing them one by one from the front would take b instead of c. Index 7 is out of range
    // and is skipped.
    reach.delete_({ 0, 2, 7 });
    EXPECT_EQ(names_of(reach), QStringList({ "", "b", "d" }));
    EXPECT_EQ(nums_of(reach), (std::vector<int> { 1, 2, 3 }));
    reach.delete_profiles({ fresh });
    EXPECT_EQ(nums_of(reach), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(reach.profile(2), nullptr);
    reach.purge();
    EXPECT_EQ(reach.number_profiles(), 0);
}

TEST(ReachList, SortWithIndexes)
{
    const auto reach_owner = reach_of({ { 1, 0 }, { 2, 0 }, { 3, 0 } });
    Reach& reach = *reach_owner;
    name_in_order(reach);
    // Entry i is the new position of cross-section i: a goes to 1, b to 2 and c to 0.
    reach.sort_with_indexes({ 1, 2, 0 });
    EXPECT_EQ(names_of(reach), QStringList({ "c", "a", "b" }));
    const QString log = log_of([&] { reach.sort_with_indexes({ 0 }); });
    EXPECT_TRUE(log.contains(QStringLiteral("Indexes list do not correspond to profile list")));
    EXPECT_EQ(names_of(reach), QStringList({ "c", "a", "b" }));
}

TEST(ReachQueries, KpAndCoordinates)
{
    Reach empty;
    EXPECT_EQ(empty.get_kp_min(), 0.0);
    EXPECT_EQ(empty.get_kp_max(), 0.0);

    const auto reach_owner = reach_of({ { 20, 5 }, { 10, 3 }, { 20, 4 } });
    Reach& reach = *reach_owner;
    // The inserted cross-section has KP 0 and no points. It counts in get_kp() and get_kp_min()
    // but is left out of the complete profiles and the elevations, so positions in those lists
    // don't match profile indexes.
    reach.insert(1);
    EXPECT_EQ(reach.get_kp(), (std::vector<double> { 20, 0, 10, 20 }));
    EXPECT_EQ(reach.get_kp_complete_profiles(), (std::vector<double> { 20, 10, 20 }));
    EXPECT_EQ(reach.get_kp_min(), 0.0);
    EXPECT_EQ(reach.get_kp_max(), 20.0);
    EXPECT_EQ(reach.get_z_min(), (std::vector<double> { 5, 3, 4 }));
    EXPECT_EQ(reach.get_z(), (std::vector<std::vector<double>> { { 5 }, { 3 }, { 4 } }));
    const auto at_20 = reach.get_profiles_from_kp(20.0);
    ASSERT_EQ(at_20.size(), 2u);
    EXPECT_EQ(at_20[1], reach.profile(3));
    // Any tolerance in the match has to be narrower than 1e-7.
    EXPECT_TRUE(reach.get_profiles_from_kp(20.0000001).empty());
}

TEST(ReachQueries, SedimentPerCrossSection)
{
    auto status = std::make_shared<SavedStatus>();
    auto sl = std::make_shared<SedimentLayer>(status);
    sl->new_(0)->set_height(0.25);
    sl->new_(1)->set_height(0.75);
    const auto reach_owner = reach_of({ { 0, 0 }, { 1, 0 } }, status);
    Reach& reach = *reach_owner;
    reach.profile(1)->set_sl(sl);
    // One row per layer and one column per cross-section. The first has no layers and gives 0 in
    // both rows.
    EXPECT_EQ(reach.get_sl(), (std::vector<std::vector<double>> { { 0, 0.25 }, { 0, 0.75 } }));
}

TEST(ReachGuidelines, CompleteAndIncompleteNames)
{
    Reach reach;
    // axe occurs twice in the first cross-section, and the second has "rd " with a trailing blank.
    // Names are compared as they stand here, unlike in bank detection, so rd and "rd " each miss a
    // cross-section and neither is complete.
    reach.insert_profile(0, section({ { 0, 0, 1, "rg" }, { 1, 0, 0, "axe" }, { 2, 0, 1, "axe" }, { 3, 0, 1, "rd" } }));
    reach.insert_profile(1, section({ { 0, 1, 2, "rg" }, { 1, 1, 1, "axe" }, { 3, 1, 2, "rd " } }));
    reach.insert_profile(2, section({ { 0, 2, 3, "rg" }, { 1, 2, 2, "axe" }, { 3, 2, 3, "rd" } }));

    const auto sets = reach.compute_guidelines();
    ASSERT_TRUE(sets);
    EXPECT_EQ(sets->first, (Reach::GuideNames { "axe", "rg" }));
    EXPECT_EQ(sets->second, (Reach::GuideNames { "rd", "rd " }));
    const auto x = reach.get_guidelines_x();
    const auto z = reach.get_guidelines_z();
    ASSERT_EQ(x.size(), 2u);
    ASSERT_EQ(z.size(), 2u);
    // A name repeated within a cross-section gives several points; the three
    // getters list the lines in one order.
    const size_t axe = x[0].size() == 4 ? 0 : 1;
    // The first cross-section gives x 1 and 2, the others 1 each. The order of the lines isn't
    // fixed, so axe is recognised by its four points where rg has three.
    EXPECT_EQ(x[axe], (std::vector<double> { 1, 2, 1, 1 }));
    EXPECT_EQ(z[axe], (std::vector<double> { 0, 1, 1, 2 }));
    EXPECT_EQ(z[1 - axe], (std::vector<double> { 1, 2, 3 }));
}

TEST(ReachGuidelines, OneCrossSectionWithoutNamesLeavesNoneComplete)
{
    Reach reach;
    reach.insert_profile(0, section({ { 0, 0, 1, "rg" }, { 3, 0, 1, "rd" } }));
    reach.insert_profile(1, section({ { 0, 1, 2 }, { 3, 1, 2 } }));
    const auto sets = reach.compute_guidelines();
    ASSERT_TRUE(sets);
    // A name is complete only when every cross-section has it. One without names therefore leaves
    // no line to draw, though rd and rg are still reported as incomplete.
    EXPECT_TRUE(sets->first.empty());
    EXPECT_EQ(sets->second, (Reach::GuideNames { "rd", "rg" }));
    EXPECT_TRUE(reach.get_guidelines_y().empty());
}

TEST(ReachGuidelines, GettersComputeOnlyWhenNothingIsCached)
{
    Reach reach;
    reach.insert_profile(0, section({ { 0, 0, 1, "rg" } }));
    reach.insert_profile(1, section({ { 5, 1, 2, "rg" } }));
    // Nothing is cached yet, so this first call computes the guidelines by itself.
    EXPECT_EQ(reach.get_guidelines_x(), (std::vector<std::vector<double>> { { 0, 5 } }));
    reach.profile(1)->points()[0]->set_name(QStringLiteral("other"));
    EXPECT_EQ(reach.get_guidelines_x().size(), 1u) << "the cache stands until recomputed";
    // Now rg is only in the first cross-section and other only in the second, so neither is
    // complete and no line is left.
    reach.compute_guidelines();
    EXPECT_TRUE(reach.get_guidelines_x().empty());
}

TEST(ReachSlope, TrimmedMean)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> kp_z;
        double slope;
    };
    std::vector<std::pair<double, double>> sixteen;
    // Slopes 1..15 in a shuffled order, and two outliers among them.
    const double steps[15] = { 3, -100, 5, 1, 7, 2, 9, 4, 11, 6, 13, 8, 100, 10, 12 };
    // KPs are 10 apart and z changes by ten times the step, so the slope between neighbours is the
    // step itself. Fifteen steps make sixteen cross-sections.
    double z = 0;
    sixteen.push_back({ 0, z });
    for (int i = 0; i < 15; ++i) {
        z += steps[i] * 10;
        sixteen.push_back({ 10.0 * (i + 1), z });
    }
    // A slope is the change in z over the change in KP between neighbours: (9 - 10) / 100 = -0.01
    // in the first case. The five slopes 1 to 5 average 3. In the long case the eleven kept slopes
    // add up to 77 and average 7, while the outliers have no effect.
    const std::vector<Case> cases = {
        { "two cross-sections: the one slope", { { 0, 10 }, { 100, 9 } }, -0.01 },
        { "five slopes trim none", { { 0, 0 }, { 1, 1 }, { 2, 3 }, { 3, 6 }, { 4, 10 }, { 5, 15 } }, 3.0 },
        // Kept: 2, 3 ... 12 without the two smallest (-100, 1) and largest (13, 100).
        { "fifteen slopes drop two at each end", sixteen, (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12) / 11.0 },
        { "one cross-section: no slope", { { 0, 1 } }, 0.0 },
        { "equal KPs", { { 0, 1 }, { 0, 2 } }, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(reach_of(c.kp_z)->get_incline_median_mean(), c.slope, 1e-12);
    }
}

TEST(ReachSlope, FailuresAreLoggedAndGiveZero)
{
    // Equal KPs would mean dividing by zero, so the result is 0 and the log names the KP. It must
    // appear in full, where six significant digits would give 1.23457e+06.
    const auto same_kp_owner = reach_of({ { 1234567.5, 1 }, { 1234567.5, 2 } });
    Reach& same_kp = *same_kp_owner;
    const QString log = log_of([&] { EXPECT_EQ(same_kp.get_incline_median_mean(), 0.0); });
    EXPECT_TRUE(log.contains(QStringLiteral("share the KP 1234567.5"))) << log.toStdString();

    const auto hollow_owner = reach_of({ { 0, 1 } });
    Reach& hollow = *hollow_owner;
    // This cross-section has a KP but no points, so there is no elevation to take a slope from.
    hollow.insert(1)->set_kp(10);
    EXPECT_EQ(hollow.get_incline_median_mean(), 0.0);
}

}
