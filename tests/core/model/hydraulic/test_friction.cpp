/*
 * Checks roughness coefficients and the friction zones that use them. The first tests cover how a
 * coefficient is displayed, how a river finds one by text and how its list sorts; the others cover
 * a zone, which takes its KP range from a reach and refers to two coefficients. Zones and lists
 * share a saved status with the river.
 */
#include "HydraulicFixtures.h"

#include "core/model/stricklers/StricklersList.h"

#include <gtest/gtest.h>

namespace {

TEST(Stricklers, NamesAndTextForms)
{
    // With no stored name, the displayed one is derived from the id plus one, so id 0 gives "K1".
    // The text form leaves such a derived name out and shows the two coefficients alone.
    Stricklers unnamed(0);
    EXPECT_EQ(unnamed.name(), QStringLiteral("K1"));
    EXPECT_EQ(unnamed.to_string(), QStringLiteral("(35.0, 15.0)"));
    Stricklers named(std::nullopt, QStringLiteral("gravel"), QString(), 12.25, 30.0);
    EXPECT_EQ(named.to_string(), QStringLiteral("gravel (12.25, 30.0)"));
    named.set_minor(QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(named.minor(), 30.0);
    EXPECT_THROW(named.set_medium(QStringLiteral("rough")), std::invalid_argument);
}

TEST(Stricklers, LookupByDisplayedNameOrTextForm)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    const auto k = river.stricklers()->new_(0);
    const auto named = river.stricklers()->new_(1);
    named->set_name(QStringLiteral("bed"));
    EXPECT_EQ(river.strickler(k->name()), k);
    // The entry named "bed" has the same default coefficients, but its text form starts with its
    // name, so the bare pair does not match it.
    EXPECT_EQ(river.strickler(QStringLiteral("(35.0, 15.0)")), k) << "the first entry with that text";
    EXPECT_EQ(river.strickler(QStringLiteral("bed")), named);
    EXPECT_EQ(river.strickler(QStringLiteral("bed (35.0, 15.0)")), named);
    EXPECT_EQ(river.strickler(QStringLiteral("Not defined")), nullptr);
}

TEST(Stricklers, DefaultSortIsByDisplayedNameAsText)
{
    auto status = std::make_shared<SavedStatus>();
    StricklersList list(status);
    for (const char* name : { "K2", "K10", "B" })
        list.insert(list.len(), std::make_shared<Stricklers>(std::nullopt, QString::fromLatin1(name)));
    // Saving first clears the unsaved state, so the check below can be met only by sort() itself.
    status->save();
    list.sort();
    EXPECT_FALSE(status->is_saved());
    QStringList names;
    for (const auto& s : list.stricklers())
        names << s->name();
    // Text order compares character by character: "K10" comes before "K2" because "1" sorts before
    // "2".
    EXPECT_EQ(names, QStringList({ "B", "K10", "K2" }));
}

struct ZoneCase {
    const char* what;
    double begin, end;
    double expected_begin, expected_end;
};

TEST(Friction, KpRangeFromTheReachOnlyWhileBothAreZero)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    const auto reach = reach_with_sections(river, { { 100.0, 10.0 }, { 2500.0, 9.0 } });
    const auto bare = reach_with_sections(river, {});

    const auto zone = reach->frictions()->new_(0);
    EXPECT_FALSE(zone->has_edge());
    zone->set_edge(reach.get());
    EXPECT_DOUBLE_EQ(zone->begin_kp(), 100.0);
    EXPECT_DOUBLE_EQ(zone->end_kp(), 2500.0);
    // The cases share one zone, so their order matters. 3000.0 and 50.0 lie outside 100.0 to
    // 2500.0 and leave the values taken from the reach; after the "inside" case, the same refusal
    // would leave 700.0 and 900.0. The second case shows that begin may exceed end.
    const ZoneCase cases[] = {
        { "outside is dropped", 3000.0, 50.0, 100.0, 2500.0 },
        { "bounds are accepted", 2500.0, 100.0, 2500.0, 100.0 },
        { "inside", 700.0, 900.0, 700.0, 900.0 },
    };
    for (const ZoneCase& c : cases) {
        zone->set_begin_kp(c.begin);
        zone->set_end_kp(c.end);
        EXPECT_DOUBLE_EQ(zone->begin_kp(), c.expected_begin) << c.what;
        EXPECT_DOUBLE_EQ(zone->end_kp(), c.expected_end) << c.what;
    }

    zone->set_edge(bare.get());
    EXPECT_DOUBLE_EQ(zone->begin_kp(), 700.0) << "a non-zero KP keeps the range";
    Friction on_bare(status);
    on_bare.set_edge(bare.get());
    EXPECT_DOUBLE_EQ(on_bare.begin_kp(), 0.0);
    EXPECT_DOUBLE_EQ(on_bare.end_kp(), 0.0);
    Friction free_zone(status);
    free_zone.set_begin_kp(-10.0);
    EXPECT_DOUBLE_EQ(free_zone.begin_kp(), -10.0) << "without a reach any value is kept";
}

TEST(Friction, CoefficientPredicates)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    const auto reach = reach_with_sections(river, {});
    Friction zone(status);
    EXPECT_FALSE(zone.is_full_defined());
    // One coefficient is not enough: has_coefficient() needs both ends, and is_full_defined()
    // needs a reach as well.
    zone.set_begin_strickler(std::make_shared<Stricklers>());
    EXPECT_FALSE(zone.has_coefficient());
    zone.set_end_strickler(std::make_shared<Stricklers>());
    EXPECT_TRUE(zone.has_coefficient());
    EXPECT_FALSE(zone.is_full_defined());
    zone.set_edge(reach.get());
    EXPECT_TRUE(zone.is_full_defined());
}

}
