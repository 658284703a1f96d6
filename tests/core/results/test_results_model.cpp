/*
 * Checks the results tree that a solver run fills: a river of reaches, whose profiles hold values
 * by time and by key. The tests build a small study with study_with, where the numbers are the
 * profile counts of its reaches, make a Results from it and read back what was set. Writes go
 * through a reach or directly through a profile and must meet in the same place. The study is
 * declared before the Results made from it and so outlives it.
 */
#include "ResultFixtures.h"

#include "core/results/Results.h"
#include "core/solver/Orva8.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace results;

namespace {

double number(const Value& v) { return std::get<double>(v); }

}

TEST(ResultsProfile, KeepsTimesInFirstSetOrderAndEveryKey)
{
    auto study = study_with({ 1 });
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    const results::ReachPtr reach = res.river().add(0);
    const ProfilePtr p = reach->profile(0);
    // Time 20 is set before time 10, once through the reach and once through the profile. The
    // values of Z must come back as 5.0, 2.5; sorting by time would give 2.5, 5.0.
    reach->set(0, 20.0, QStringLiteral("Z"), 5.0);
    p->set(10.0, QStringLiteral("Z"), 2.5);
    p->set(20.0, QStringLiteral("Q"), 7.0);
    p->set(10.0, QStringLiteral("Q"), 3.0);

    EXPECT_EQ(p->len(), 2);
    std::vector<double> zs;
    for (const Value& v : p->get_key(QStringLiteral("Z")))
        zs.push_back(number(v));
    EXPECT_EQ(zs, (std::vector<double> { 5.0, 2.5 }));
    EXPECT_EQ(number(p->get_ts_key(10.0, QStringLiteral("Q"))), 3.0);

    const ValueMap at20 = p->get_ts(20.0);
    EXPECT_EQ(at20.size(), 3u); // Z, Q and the limits of Z
    // Setting Z is enough to get the limits: two points where the level 5.0 meets the fixture's
    // section, at x = 5 and x = 15.
    const auto& limits = std::get<WaterLimits>(at20.at(QStringLiteral("water_limits")));
    EXPECT_DOUBLE_EQ(limits.first->x(), 5.0);
    EXPECT_DOUBLE_EQ(limits.second->x(), 15.0);

    // A missing time or key throws out_of_range on reading, while writing an unknown key or a
    // value of the wrong type for its key throws invalid_argument.
    EXPECT_THROW(p->get_ts(30.0), std::out_of_range);
    EXPECT_THROW(p->get_ts_key(10.0, QStringLiteral("sl")), std::out_of_range);
    EXPECT_THROW(p->get_key(QStringLiteral("sl")), std::out_of_range);
    EXPECT_THROW(p->set(1.0, QStringLiteral("V"), 1.0), std::invalid_argument);
    EXPECT_THROW(p->set(1.0, QStringLiteral("Z"), SedimentState {}), std::invalid_argument);
    EXPECT_FALSE(reach->has_sediment());
    EXPECT_EQ(p->name(), QStringLiteral("r0s0"));
}

TEST(ResultsProfile, WaterLimitsStayAsFirstComputedWhenTheGeometryChanges)
{
    auto study = study_with({ 1 });
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    const ProfilePtr p = res.river().add(0)->profile(0);
    p->set(0.0, QStringLiteral("Z"), 5.0);
    const auto before = std::get<WaterLimits>(p->get_ts_key(0.0, QStringLiteral("water_limits")));
    // New limits would follow the moved point. Comparing the pointers also shows that the same
    // point object is handed out both times.
    p->geometry()->point(0)->set_x(-100.0);
    const auto after = std::get<WaterLimits>(p->get_ts_key(0.0, QStringLiteral("water_limits")));
    EXPECT_EQ(before.first, after.first);
    EXPECT_DOUBLE_EQ(after.first->x(), 5.0);
}

TEST(ResultsProfile, SedimentStateMakesTheProfileHaveSediment)
{
    auto study = study_with({ 2 });
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    const results::ReachPtr reach = res.river().add(0);
    reach->set(1, 0.0, QStringLiteral("sl"), SedimentState { { { 0.5, 0.001, 1.2 } } });
    EXPECT_TRUE(reach->has_sediment());
    EXPECT_FALSE(reach->profile(0)->has_sediment());
    const auto sl = std::get<SedimentState>(reach->profile(1)->get_ts_key(0.0, QStringLiteral("sl")));
    ASSERT_EQ(sl.size(), 1u);
    EXPECT_DOUBLE_EQ(sl[0][0].d50, 0.001);
}

TEST(ResultsRiver, AddTakesTheEnabledReachesOfTheStudyInOrder)
{
    auto study = study_with({ 1, 2, 3 });
    // Without the middle edge the reaches with 1 and 3 profiles remain, so index 1 now means the
    // third edge and index 2 is out of range.
    study->river()->edges()[1]->disable();
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    EXPECT_EQ(res.river().add(1)->len(), 3);
    EXPECT_EQ(res.river().add(0)->len(), 1);
    EXPECT_THROW(res.river().add(2), std::out_of_range);
    EXPECT_EQ(res.river().len(), 2);
    EXPECT_TRUE(res.river().has_reach(1));
    EXPECT_FALSE(res.river().has_reach(2));
    EXPECT_FALSE(res.river().has_reach(-1));
    EXPECT_THROW(res.river().reach(2), std::out_of_range);
    // The river keeps the order of the add calls: add(1) came first, so its reach stands at
    // position 0.
    EXPECT_EQ(res.river().reachs()[0]->geometry(), study->river()->edges()[2]->reach());
}

TEST(Results, MetadataDateAndReload)
{
    auto study = study_with({ 1 });
    Orva8 solver(QStringLiteral("s"));
    Results res(*study, &solver, QStringLiteral("/nowhere"), QStringLiteral("chosen"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d(\\.\\d{6})?$"))
                    .match(res.date())
                    .hasMatch())
        << res.date().toStdString();
    EXPECT_THROW(res.get(QStringLiteral("timestamps")), std::out_of_range);
    res.set(QStringLiteral("nb_reach"), QStringLiteral("3"));
    EXPECT_EQ(std::get<QString>(res.get(QStringLiteral("nb_reach"))), QStringLiteral("3"));

    // The reload keeps the directory and the solver, but its name comes from the study again and
    // not from the "chosen" given above.
    const ResultsPtr again = res.reload();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->repertory(), QStringLiteral("/nowhere"));
    EXPECT_EQ(again->name(), QStringLiteral("my_study"));
    EXPECT_EQ(again->solver(), &solver);
}
