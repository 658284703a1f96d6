#include "HydraulicFixtures.h"

#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/hydraulic_structures/StructurePlace.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A surveyed section of a natural river: a bank on each side ("rg" and
// "rd", at their own heights), a berm and a thalweg off the middle.
struct NaturalSpec {
    double kp;
    double bed;
    double width;
    double left; // the banks above the bed
    double right;
};

ProfileXYZPtr natural_section(const NaturalSpec& s, SavedStatusPtr status)
{
    return section({ { 0.0, s.kp, s.bed + s.left, "rg" }, { 2.0, s.kp, s.bed + 1.1 }, { s.width * 0.4, s.kp, s.bed },
                       { s.width * 0.7, s.kp, s.bed + 0.4 }, { s.width, s.kp, s.bed + s.right, "rd" } },
        std::move(status), s.kp);
}

// The bed falls along the KPs: the processing runs from KP 1000 upwards.
const std::vector<NaturalSpec> natural = {
    { 0.0, 105.0, 24.0, 3.0, 2.6 },
    { 200.0, 104.7, 31.0, 2.4, 2.9 },
    { 400.0, 104.1, 27.0, 2.2, 2.0 },
    { 600.0, 103.9, 35.0, 3.1, 2.5 },
    { 800.0, 103.2, 22.0, 2.7, 2.8 },
    { 1000.0, 102.8, 29.0, 2.5, 3.2 },
};

struct StructuresOnAReachTest : ::testing::Test {
    std::shared_ptr<SavedStatus> status = std::make_shared<SavedStatus>();
    River river { status };
    RiverReachPtr reach = make_reach(river, natural);
    std::shared_ptr<HydraulicStructureList> structures = river.hydraulic_structures();

    RiverReachPtr make_reach(River& r, const std::vector<NaturalSpec>& specs)
    {
        const auto made = std::static_pointer_cast<RiverReach>(r.add_edge(r.add_node(), r.add_node()));
        for (const NaturalSpec& s : specs)
            made->reach()->insert_profile(made->reach()->len(), natural_section(s, r.status()));
        return made;
    }

    HydraulicStructurePtr structure_at(const RiverReachPtr& on, double kp)
    {
        auto structure = structures->new_(structures->len());
        structure->set_input_reach(on);
        structure->set_input_kp(QVariant(kp));
        return structure;
    }

    static BasicHSPtr basic(const QString& code, const std::vector<std::pair<int, double>>& values = {})
    {
        auto made = BasicHS::make(code, std::nullopt, QString(), nullptr);
        for (const auto& [i, v] : values)
            made->parameters().at(size_t(i))->set_value(v);
        return made;
    }

    InitialConditions& ics() { return *river.initial_conditions()->get(reach); }
};

TEST_F(StructuresOnAReachTest, AStructureStandsOnTheIntervalThatHoldsItsKp)
{
    const Reach& sections = *reach->reach();
    const struct {
        double kp;
        std::optional<int> box;
    } cases[] = {
        { 0.0, 0 },
        { 150.0, 0 },
        { 200.0, 1 }, // on a section: the interval below it
        { 199.9999999, 1 }, // within the solver's micrometre
        { 999.0, 4 },
        { 1000.0, 4 }, // the last section: the interval above
        { 1000.0000005, 4 },
        { -0.001, std::nullopt },
        { 1000.1, std::nullopt },
        { NaN, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(structure_place::interval(sections, c.kp), c.box) << c.kp;

    // KPs that fall along the reach: the same intervals, counted in its order.
    const auto falling = make_reach(
        river, { { 1000.0, 100.0, 20.0, 2.0, 2.0 }, { 500.0, 99.0, 20.0, 2.0, 2.0 }, { 0.0, 98.0, 20.0, 2.0, 2.0 } });
    EXPECT_EQ(structure_place::interval(*falling->reach(), 700.0), 0);
    EXPECT_EQ(structure_place::interval(*falling->reach(), 500.0), 1);
    EXPECT_EQ(structure_place::interval(*falling->reach(), 0.0), 1);
    EXPECT_EQ(structure_place::interval(*falling->reach(), 1200.0), std::nullopt);

    EXPECT_EQ(structure_place::exported_kp(12.3456789), 12.346);
    EXPECT_EQ(structure_place::exported_kp(-0.0004), 0.0);

    const auto structure = structure_at(reach, 450.0);
    const auto at = structure->sections();
    ASSERT_TRUE(at);
    EXPECT_EQ(at->first->kp(), 400.0);
    EXPECT_EQ(at->second->kp(), 600.0);
    structure->set_input_kp(QVariant(1200.0));
    EXPECT_FALSE(structure->sections());
}

TEST_F(StructuresOnAReachTest, ANewTypesCrestIsAtTheLowerBankAndItsSillOnTheBed)
{
    // The section at KP 400: bed 104.1, banks 2.2 and 2.0 above it.
    const auto structure = structure_at(reach, 450.0);
    const auto levels = structure->section_levels();
    ASSERT_TRUE(levels);
    EXPECT_DOUBLE_EQ(levels->bed, 104.1);
    EXPECT_DOUBLE_EQ(levels->bank, 106.1);
    const BasicHSPtr undefined = structure->add(0);
    const struct {
        const char* code;
        std::optional<double> elevation;
    } cases[] = { { "S1", 106.1 }, { "S2", 106.1 }, { "S3", 106.1 }, { "OR", 104.1 }, { "V1", 104.1 }, { "V2", 104.1 },
        { "CV", 104.1 }, { "OC", 104.1 }, { "BO", std::nullopt }, { "ND", std::nullopt } };
    for (const auto& c : cases) {
        const BasicHSPtr converted = undefined->convert(QString::fromLatin1(c.code), levels);
        EXPECT_EQ(converted->elevation(), c.elevation) << c.code;
        EXPECT_EQ(converted->id(), undefined->id()) << c.code;
    }
    // The other parameters keep their defaults.
    EXPECT_EQ(undefined->convert(QStringLiteral("S1"), levels)->number(QStringLiteral("width")), 1.0);

    // A section that names no bank: its two ends are its banks.
    const auto plain = reach_with_sections(river, { { 0.0, 50.0 }, { 100.0, 49.0 } });
    const auto on_plain = structure_at(plain, 20.0);
    ASSERT_TRUE(on_plain->section_levels());
    EXPECT_DOUBLE_EQ(on_plain->section_levels()->bank, 52.0);
    // Banks named at the foot of the banks, on the bed: the section's ends.
    const auto footed = std::make_shared<River>(status);
    const auto channel = std::static_pointer_cast<RiverReach>(footed->add_edge(footed->add_node(), footed->add_node()));
    for (const double kp : { 0.0, 100.0 })
        channel->reach()->insert_profile(channel->reach()->len(),
            section(
                { { 0.0, kp, 105.0 }, { 0.001, kp, 101.0, "rg" }, { 19.999, kp, 101.0, "rd" }, { 20.0, kp, 104.5 } },
                status, kp));
    HydraulicStructure in_channel;
    in_channel.set_input_reach(channel);
    in_channel.set_input_kp(QVariant(50.0));
    ASSERT_TRUE(in_channel.section_levels());
    EXPECT_DOUBLE_EQ(in_channel.section_levels()->bank, 104.5);
    EXPECT_DOUBLE_EQ(in_channel.section_levels()->bed, 101.0);
    // No section: the fixed defaults.
    on_plain->set_input_kp(std::nullopt);
    EXPECT_FALSE(on_plain->section_levels());
    EXPECT_EQ(undefined->convert(QStringLiteral("S1"), on_plain->section_levels())->elevation(), 1.0);
}

// The rows the generator gives for a discharge, computed here from the
// uniform-flow law (K = 25 over 80 % of the width between the banks) and
// the free-flow law of a weir, upstream from the lowest bed.
struct Expected {
    std::vector<double> kp, elevation;
};

Expected by_hand(const Reach& sections, double q, const std::vector<std::pair<double, double>>& pools)
{
    const double slope = sections.get_incline_median_mean();
    Expected out;
    double previous = -1e9;
    for (auto s = natural.rbegin(); s != natural.rend(); ++s) {
        // Bank to bank, the one higher than the other.
        const double width = std::hypot(s->width, s->left - s->right);
        const double depth = std::pow(q / (width * 0.8 * 25.0 * std::sqrt(std::fabs(slope))), 0.6);
        double level = std::max(s->bed + depth, previous);
        for (const auto& [kp, pool] : pools)
            if (kp == s->kp)
                level = std::max(level, pool);
        out.kp.push_back(s->kp);
        out.elevation.push_back(level);
        previous = level;
    }
    // Listed by ascending KP, against the processing.
    std::reverse(out.kp.begin(), out.kp.end());
    std::reverse(out.elevation.begin(), out.elevation.end());
    return out;
}

TEST_F(StructuresOnAReachTest, AWeirHoldsTheLevelUpstreamOfItAboveItsCrest)
{
    const double q = 30.0;
    const double root_2g = std::sqrt(2.0 * 9.81);
    // A 12 m discharge weir (coefficient 0.4) with its crest at 106.5 m, between KP 400 and 600.
    const double head = std::pow(q / (0.4 * 12.0 * root_2g), 2.0 / 3.0);
    // A trapezoidal one, 6 m with sides of tangent 0.5: Q = mu sqrt(2g) (L h^1.5 + 0.8 t h^2.5).
    const auto trapezoid = [&](double h) { return 0.4 * root_2g * (6.0 * std::pow(h, 1.5) + 0.4 * std::pow(h, 2.5)); };
    double low = 0.0, high = 10.0;
    for (int i = 0; i < 200; ++i)
        (trapezoid((low + high) / 2) < q ? low : high) = (low + high) / 2;

    const struct {
        const char* label;
        std::vector<BasicHSPtr> parts;
        std::vector<std::pair<double, double>> pools; // the level held at a section's KP
    } cases[] = {
        { "a discharge weir", { basic(QStringLiteral("S1"), { { 0, 12.0 }, { 1, 106.5 }, { 2, 0.4 } }) },
            { { 400.0, 106.5 + head } } },
        { "a trapezoidal weir", { basic(QStringLiteral("S2"), { { 0, 6.0 }, { 1, 106.5 }, { 3, 0.4 }, { 4, 0.5 } }) },
            { { 400.0, 106.5 + high } } },
        { "a weir that lets nothing over holds its crest",
            { basic(QStringLiteral("S1"), { { 0, 0.0 }, { 1, 106.5 }, { 2, 0.4 } }) }, { { 400.0, 106.5 } } },
        { "a crest under the water line changes nothing",
            { basic(QStringLiteral("S1"), { { 0, 12.0 }, { 1, 100.0 }, { 2, 0.4 } }) }, { { 400.0, 100.0 + head } } },
        { "a gate beside the weir lets the water through below it",
            { basic(QStringLiteral("S1"), { { 0, 12.0 }, { 1, 106.5 }, { 2, 0.4 } }), basic(QStringLiteral("V1")) },
            {} },
        { "an undefined part passes nothing",
            { basic(QStringLiteral("S1"), { { 0, 12.0 }, { 1, 106.5 }, { 2, 0.4 } }), basic(QStringLiteral("ND")) },
            { { 400.0, 106.5 + head } } },
    };
    for (const auto& c : cases) {
        structures->delete_(std::vector<HydraulicStructurePtr>(structures->lst()));
        const auto structure = structure_at(reach, 450.0);
        for (const BasicHSPtr& part : c.parts)
            structure->insert(structure->len(), part);
        ics().generate_discharge(q, structures.get());
        const Expected expected = by_hand(*reach->reach(), q, c.pools);
        EXPECT_EQ(ics().get_kp(), expected.kp) << c.label;
        ASSERT_EQ(ics().get_elevation().size(), expected.elevation.size()) << c.label;
        for (size_t i = 0; i < expected.elevation.size(); ++i)
            EXPECT_NEAR(ics().get_elevation()[i], expected.elevation[i], 1e-6) << c.label << ", KP " << expected.kp[i];
        for (const double discharge : ics().get_discharge())
            EXPECT_DOUBLE_EQ(discharge, q) << c.label;
    }
    // The pool reaches upstream of the weir (KP 400, 200, 0) and not below it.
    const Expected pooled = by_hand(*reach->reach(), q, { { 400.0, 106.5 + head } });
    const Expected free = by_hand(*reach->reach(), q, {});
    for (size_t i = 3; i < natural.size(); ++i)
        EXPECT_EQ(pooled.elevation[i], free.elevation[i]) << "downstream of the weir, KP " << natural[i].kp;
    EXPECT_GT(pooled.elevation[2], free.elevation[2] + 1.0);
    EXPECT_EQ(pooled.elevation[1], pooled.elevation[2]) << "a level pool above the weir";

    // Without the study's structures, as before.
    ics().generate_discharge(q);
    EXPECT_EQ(ics().get_elevation().size(), free.elevation.size());
    for (size_t i = 0; i < free.elevation.size(); ++i)
        EXPECT_NEAR(ics().get_elevation()[i], free.elevation[i], 1e-9);
    // A weir on another reach holds nothing here.
    structures->delete_(std::vector<HydraulicStructurePtr>(structures->lst()));
    const auto other = reach_with_sections(river, { { 0.0, 50.0 }, { 100.0, 49.0 } });
    structure_at(other, 50.0)->insert(0, basic(QStringLiteral("S1"), { { 1, 200.0 } }));
    ics().generate_growing_constante_height(1.0, structures.get());
    for (size_t i = 0; i < natural.size(); ++i)
        EXPECT_LT(ics().get_elevation()[i], 110.0);
}

// A meshing adds sections; the rows generated on them stay when the meshing
// is undone (the reach's sections put back as they were).
TEST_F(StructuresOnAReachTest, RowsOfAnUndoneMeshingFollowTheSectionsAgain)
{
    const std::vector<ProfileXYZPtr> surveyed = reach->reach()->profiles();
    std::vector<ProfileXYZPtr> meshed;
    for (size_t i = 0; i < natural.size(); ++i) {
        meshed.push_back(surveyed[i]);
        if (i + 1 < natural.size()) {
            const NaturalSpec& a = natural[i];
            const NaturalSpec& b = natural[i + 1];
            meshed.push_back(natural_section({ (a.kp + b.kp) / 2, (a.bed + b.bed) / 2, (a.width + b.width) / 2,
                                                 (a.left + b.left) / 2, (a.right + b.right) / 2 },
                status));
        }
    }
    reach->reach()->set_profiles(meshed);
    ics().generate_discharge(25.0);
    ASSERT_EQ(ics().len(), 11);
    EXPECT_TRUE(ics().unmatched_kps().empty());
    const std::vector<double> meshed_kps = ics().get_kp();
    const std::vector<double> meshed_levels = ics().get_elevation();
    const auto level_at = [&](double kp) {
        for (size_t i = 0; i < meshed_kps.size(); ++i)
            if (meshed_kps[i] == kp)
                return meshed_levels[i];
        return NaN;
    };
    ASSERT_EQ(ics().get(4)->kp(), 400.0);
    ics().get(4)->set(QStringLiteral("name"), QStringLiteral("gauge"));

    reach->reach()->purge();
    reach->reach()->set_profiles(surveyed);
    EXPECT_EQ(ics().unmatched_kps(), (std::vector<double> { 100.0, 300.0, 500.0, 700.0, 900.0 }));

    // A surveyed row missing: its level comes from its two neighbours.
    ASSERT_EQ(ics().get(2)->kp(), 200.0);
    ics().delete_i({ 2 });
    ics().follow_sections();
    EXPECT_TRUE(ics().unmatched_kps().empty());
    EXPECT_EQ(ics().get_kp(), (std::vector<double> { 0.0, 200.0, 400.0, 600.0, 800.0, 1000.0 }));
    for (size_t i = 0; i < natural.size(); ++i) {
        const double kp = natural[i].kp;
        const double expected = kp == 200.0 ? (level_at(100.0) + level_at(300.0)) / 2 : level_at(kp);
        EXPECT_NEAR(ics().get(int(i))->elevation(), expected, 1e-9) << kp;
        EXPECT_NEAR(ics().get(int(i))->height(), expected - natural[i].bed, 1e-9) << kp;
        EXPECT_DOUBLE_EQ(ics().get(int(i))->discharge(), 25.0);
    }
    EXPECT_EQ(ics().get(2)->name(), QStringLiteral("gauge")) << "a row's name stays at its own KP";
    EXPECT_EQ(ics().get(1)->name(), QString());
}

}
