/*
 * Checks lateral contributions: the KP range they take from a reach, and their conversion to
 * another type. Setting a reach overwrites both KPs with the reach's range, and later edits must
 * fall inside it. Code that wants its own range must therefore set the reach first and the KPs
 * after it.
 */
#include "HydraulicFixtures.h"

#include "core/model/lateral_contribution/LateralContributionList.h"

#include <gtest/gtest.h>

namespace {

using namespace lateral_contribution;

struct KpCase {
    const char* what;
    bool on_reach;
    double begin, end;
    double expected_begin, expected_end;
};

TEST(LateralContribution, KpsStayWithinTheReach)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    const auto reach = reach_with_sections(river, { { 0.0, 100.0 }, { 1200.0, 99.0 } });
    const KpCase cases[] = {
        { "inside", true, 100.0, 900.0, 100.0, 900.0 },
        { "bounds included", true, 0.0, 1200.0, 0.0, 1200.0 },
        { "outside dropped", true, -1.0, 1300.0, 0.0, 1200.0 },
        { "no reach, any value", false, -50.0, 5000.0, -50.0, 5000.0 },
    };
    for (const KpCase& c : cases) {
        // A new contribution for each case, so a dropped value falls back to the range of the
        // reach and not to the KPs of the case before. In "outside dropped", -1.0 and 1300.0 leave
        // 0.0 and 1200.0.
        LateralContrib lc(std::nullopt, QString(), status);
        if (c.on_reach)
            lc.set_edge(reach);
        lc.set_begin_kp(c.begin);
        lc.set_end_kp(c.end);
        EXPECT_DOUBLE_EQ(lc.begin_kp(), c.expected_begin) << c.what;
        EXPECT_DOUBLE_EQ(lc.end_kp(), c.expected_end) << c.what;
    }
}

TEST(LateralContribution, SettingAReachResetsTheRange)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    const auto first = reach_with_sections(river, { { 0.0, 100.0 }, { 1200.0, 99.0 } });
    const auto second = reach_with_sections(river, { { 300.0, 90.0 }, { 800.0, 89.0 } });
    const auto bare = reach_with_sections(river, {});
    LateralContrib lc(std::nullopt, QString(), status);
    lc.set_edge(first);
    EXPECT_DOUBLE_EQ(lc.end_kp(), 1200.0);
    lc.set_begin_kp(400.0);
    lc.set_edge(second);
    EXPECT_DOUBLE_EQ(lc.begin_kp(), 300.0) << "even an edited KP";
    EXPECT_DOUBLE_EQ(lc.end_kp(), 800.0);
    lc.set_edge(nullptr);
    EXPECT_DOUBLE_EQ(lc.begin_kp(), 300.0) << "no reach keeps them";
    // A reach without cross-sections still resets the range, to 0.0 and 0.0, whereas a null reach
    // leaves it alone.
    lc.set_edge(bare);
    EXPECT_DOUBLE_EQ(lc.begin_kp(), 0.0);
    EXPECT_DOUBLE_EQ(lc.end_kp(), 0.0);
}

TEST(LateralContribution, ConvertKeepsValuesReachAndKps)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    const auto reach = reach_with_sections(river, { { 0.0, 100.0 }, { 1200.0, 99.0 } });
    LateralContrib lc(std::nullopt, QString(), status);
    lc.set_edge(reach);
    lc.set_begin_kp(200.0);
    lc.set_end_kp(700.0);
    lc.insert(0, { qint64(60), 2.5 });
    // convert() returns a separate object with its own id, so whoever holds the original in a list
    // has to put the result in its place.
    const auto ev = lc.convert(QStringLiteral("EV"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Evaporation>(ev));
    EXPECT_EQ(ev->data(), lc.data());
    EXPECT_EQ(ev->edge(), reach);
    EXPECT_DOUBLE_EQ(ev->begin_kp(), 200.0);
    EXPECT_DOUBLE_EQ(ev->end_kp(), 700.0);
    // The displayed name is stored in the new object. An unnamed contribution derives its name
    // from its id, as id 4 gives "L5" below, and the new id would otherwise change it.
    EXPECT_EQ(ev->stored_name(), lc.name());
    EXPECT_NE(ev->id(), lc.id());
    EXPECT_EQ(NotDefined(4).name(), QStringLiteral("L5"));
    // The list is a temporary; the returned pointer keeps the new contribution alive after it.
    const auto nd = LateralContributionList(status).new_(QStringLiteral("solid"), 0);
    EXPECT_EQ(nd->lctype(), QStringLiteral("ND"));
}

}
