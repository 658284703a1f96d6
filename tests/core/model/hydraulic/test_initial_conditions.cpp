/*
 * Checks the initial conditions of a reach: rows that tie a depth to a water elevation through the
 * bed, the dictionary that holds one entry per reach, and the two generators that fill an entry
 * from the cross-sections. One generator starts from a constant depth and estimates the discharge,
 * the other starts from a discharge and estimates the depth. Both need a usable geometry and
 * either replace the rows or throw and leave them as they were.
 */
#include "HydraulicFixtures.h"

#include "core/model/initial_conditions/InitialConditionsDict.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using initial_conditions::Data;

// The discharge of a 20 m wide section at 1 m depth on a 0.001 slope.
const double q_20m_1m = 20.0 * 0.8 * 25.0 * std::sqrt(0.001);

class InitialConditionsTest : public ::testing::Test {
protected:
    // Must stay declared before river, whose initializer uses it: members are initialized in
    // declaration order.
    std::shared_ptr<SavedStatus> status = std::make_shared<SavedStatus>();
    River river { status };

    // Returns a reference into the entry held by the river's dictionary. Since get() creates a
    // missing entry, a reach can be used here without any setup.
    InitialConditions& of(const RiverReachPtr& reach) { return *river.initial_conditions()->get(reach); }
};

TEST_F(InitialConditionsTest, ElevationAndDepthFollowTheBedAtTheExactKp)
{
    const auto reach = reach_with_sections(river, { { 0.0, 95.0 }, { 100.0, 95.0 } });
    // The bed at KP 100.0 is 95.0, so a depth of 2.0 gives elevation 97.0. Setting the elevation
    // to 98.5 then moves the depth to 98.5 - 95.0 = 3.5.
    Data row(reach.get(), status, 100.0, 3.0, 2.0);
    EXPECT_DOUBLE_EQ(row.elevation(), 97.0);
    row.set(QStringLiteral("elevation"), 98.5);
    EXPECT_DOUBLE_EQ(row.height(), 3.5);
    // A new KP keeps the depth and recomputes the elevation. The bed is not interpolated between
    // the sections at 0.0 and 100.0, so the result is 0.0 + 3.5.
    row.set(QStringLiteral("kp"), 50.0);
    EXPECT_DOUBLE_EQ(row.elevation(), 3.5) << "no cross-section at exactly that KP: bed 0.0";
    row.set(QStringLiteral("height"), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(row.get(QStringLiteral("elevation")).toDouble(), 1.5);
    EXPECT_FALSE(row.get(QStringLiteral("weight")).isValid());
    EXPECT_THROW(row.set(QStringLiteral("kp"), QStringLiteral("far")), std::invalid_argument);

    EXPECT_DOUBLE_EQ(Data(reach.get(), status, 0.0, 1.0, 0.0).elevation(), 0.0)
        << "KP 0.0 and depth 0.0 leave the elevation at 0.0";
    EXPECT_DOUBLE_EQ(Data(reach.get(), status, 0.0, 1.0, 0.5).elevation(), 95.5);
    const auto copy = Data(reach.get(), status, 100.0, 3.0, 2.0, QStringLiteral("n"), QStringLiteral("c")).copy();
    EXPECT_DOUBLE_EQ(copy->elevation(), 97.0);
    EXPECT_EQ(copy->name(), QStringLiteral("n"));
}

TEST_F(InitialConditionsTest, DictionaryCreatesOneEntryOnFirstGet)
{
    const auto reach = reach_with_sections(river, {});
    // Clears the unsaved state, so that the first get() is what sets it again by adding an entry.
    status->save();
    const auto entry = river.initial_conditions()->get(reach);
    EXPECT_FALSE(status->is_saved());
    EXPECT_EQ(river.initial_conditions()->get(reach), entry);
    EXPECT_EQ(river.initial_conditions()->len(), 1);
    EXPECT_EQ(entry->reach(), reach.get());
    entry->new_(0)->set(QStringLiteral("kp"), 3.0);
    entry->new_(0)->set(QStringLiteral("kp"), 1.0);
    entry->sort();
    EXPECT_EQ(entry->get_kp(), std::vector<double>({ 1.0, 3.0 }));
}

TEST_F(InitialConditionsTest, ConstantDepthOnRisingBedsIsListedByDescendingKp)
{
    // Beds rise with KP (the first cross-section is lower), with a dip at
    // the end that the running maximum fills.
    const auto reach = reach_with_sections(river, { { 0.0, 100.0 }, { 500.0, 103.0 }, { 1000.0, 101.0 } });
    // Bed plus depth gives 101.0, 104.0 and 102.0 by rising KP. The running maximum lifts the last
    // to 104.0, and the list is then given in reverse.
    of(reach).generate_growing_constante_height(1.0);
    EXPECT_EQ(of(reach).get_kp(), std::vector<double>({ 1000.0, 500.0, 0.0 }));
    EXPECT_EQ(of(reach).get_elevation(), std::vector<double>({ 104.0, 104.0, 101.0 }));
    // The discharge comes from the requested depth of 1.0 and not from the filled depth of 3.0,
    // hence the same value in each row. The slope is taken between the end beds: (101.0 - 100.0) /
    // 1000.0 = 0.001.
    for (double q : of(reach).get_discharge())
        EXPECT_NEAR(q, q_20m_1m, 1e-12);
    EXPECT_NEAR(q_20m_1m, 12.65, 0.005);
    EXPECT_DOUBLE_EQ(of(reach).get(0)->height(), 3.0) << "the depth follows the elevation";
}

TEST_F(InitialConditionsTest, ConstantDischargeOnFallingBedsIsListedByAscendingKp)
{
    const auto reach = reach_with_sections(river, { { 0.0, 101.0 }, { 1000.0, 100.0 } });
    // The reverse of the estimate above: this discharge on a 0.001 slope gives back a depth of
    // 1.0. Elevations build up from the lowest bed, at KP 1000.0, which is the last row here.
    of(reach).generate_discharge(q_20m_1m);
    EXPECT_EQ(of(reach).get_kp(), std::vector<double>({ 0.0, 1000.0 }));
    const auto z = of(reach).get_elevation();
    EXPECT_NEAR(z[1], 101.0, 1e-9) << "processed first: bed 100 + depth 1";
    EXPECT_NEAR(z[0], 102.0, 1e-9);
    EXPECT_EQ(of(reach).get_discharge(), std::vector<double>({ q_20m_1m, q_20m_1m }));
}

struct Refusal {
    const char* what;
    std::vector<SectionSpec> sections;
    bool constant_depth;
    double value;
    bool without_points = false;
};

TEST_F(InitialConditionsTest, GeneratorsRefuseUndefinedEstimatesAndKeepTheRows)
{
    const Refusal cases[] = {
        { "no cross-section", {}, true, 1.0 },
        { "no cross-section", {}, false, 10.0 },
        { "zero slope", { { 0.0, 100.0 }, { 1000.0, 100.0 } }, false, 10.0 },
        { "zero width", { { 0.0, 101.0, 0.0 }, { 1000.0, 100.0, 0.0 } }, false, 10.0 },
        { "negative depth", { { 0.0, 101.0 }, { 1000.0, 100.0 } }, true, -1.0 },
        { "a cross-section without points", { { 0.0, 101.0 }, { 1000.0, 100.0 } }, true, 1.0, true },
    };
    for (const Refusal& c : cases) {
        const auto reach = reach_with_sections(river, c.sections);
        // Puts a cross-section with no points between the two complete ones.
        if (c.without_points)
            reach->reach()->insert(1);
        auto& rows = of(reach);
        rows.new_(0)->set(QStringLiteral("discharge"), 42.0);
        // Copies the list before the call, so that the comparison afterwards sees any row added,
        // removed or replaced by a generator that threw too late.
        const auto before = rows.data();
        if (c.constant_depth)
            EXPECT_THROW(rows.generate_growing_constante_height(c.value), std::invalid_argument) << c.what;
        else
            EXPECT_THROW(rows.generate_discharge(c.value), std::invalid_argument) << c.what;
        EXPECT_EQ(rows.data(), before) << c.what;
    }
    // With a given depth, a zero slope just makes the discharge 0.0. With a given discharge it has
    // no solution for the depth, which is why the "zero slope" case above is refused.
    const auto flat = reach_with_sections(river, { { 0.0, 100.0 }, { 1000.0, 100.0 } });
    of(flat).generate_growing_constante_height(1.0);
    EXPECT_EQ(of(flat).get_discharge(), std::vector<double>({ 0.0, 0.0 })) << "a zero slope gives no flow, defined";
}

}
