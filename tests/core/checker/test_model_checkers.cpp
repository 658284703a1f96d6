// The checks of the data a run needs: boundary conditions, friction,
// initial conditions, hydraulic structures and solver parameters. Each case
// spoils one thing of a small study that passes every check, and expects
// the status, the code and a message that names the spoilt thing.

#include "core/checker/AbstractModelChecker.h"
#include "core/solver/Orva8.h"
#include "core/solver/ParameterTable.h"

#include "support/OrvaExportStudies.h"
#include "support/QtPrinters.h"

#include <functional>
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "core/model/sediment_layer/SedimentLayer.h"
#include <gtest/gtest.h>

namespace {

using orva_studies::Builder;
using orva_studies::t;

// Up -> Mid -> Down, reaches "Upper" and "Lower" of three cross-sections
// each (KP 0, 100, 200) whose bed falls 10 cm per section: a hydrograph
// upstream, a rating curve at the outlet, friction over every reach, one
// initial row, a weir above the bed and the orva8 defaults.
struct Valley {
    // Members are initialised in the order they are declared, and here that order matters: the
    // builder works on the study, the reaches need the nodes, and the constructor body needs all
    // of them.
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("valley"), QString());
    Builder b { *study };
    RiverNodePtr up = b.node(1, "Up"), mid = b.node(2, "Mid"), down = b.node(3, "Down");
    RiverReachPtr upper = b.reach(10, "Upper", up, mid), lower = b.reach(11, "Lower", mid, down);
    // One coefficient object serves both ends of both friction zones. A case that changes it
    // spoils Upper and Lower together, whereas replacing it in one zone spoils just that zone.
    StricklersPtr k = b.strickler(35.0, 15.0);
    // Kept as members so that a case can get at the condition, structure or crest it wants to
    // spoil without searching the study.
    BoundaryConditionPtr inflow, rating;
    HydraulicStructurePtr weir;
    BasicHSPtr crest;

    Valley()
    {
        // The beds are 100.2, 100.1, 100.0 on Upper and 99.9, 99.8, 99.7 on Lower, so the fall
        // continues across Mid. The rating curve starts at 99.7, the bed level of the outlet.
        sections(upper, 100.2);
        sections(lower, 99.9);
        b.zone(upper, std::make_pair(0.0, 200.0), k, k);
        b.zone(lower, std::make_pair(0.0, 200.0), k, k);
        inflow = b.condition("liquid", "TD", 20, up, { { t(0), 10.0 }, { t(3600), 12.0 } });
        inflow->set_name(QStringLiteral("Flood"));
        rating = b.condition("liquid", "ZD", 21, down, { { 99.7, 0.0 }, { 101.0, 20.0 } });
        rating->set_name(QStringLiteral("Gauge"));
        // Only Lower gets a row. Upper is left without initial conditions, which the first test
        // relies on to see whether a check adds some.
        initial_row(lower, 0.0, 1.0);
        // KP 150 lies between the sections at 100 and 200, with beds at 99.8 and 99.7, so the
        // crest at 100.5 set below stands clear of the bed.
        weir = b.structure(30, "Weir", lower, 150.0);
        crest = b.basic(weir, "S1", 31, "sill");
        set(*crest, "elevation", 100.5);
        study->river()->get_params(QStringLiteral("orva8"));
    }

    // With a fall of 0.0 all three sections get the same bed, which is how the flat outlet case
    // makes its reach.
    void sections(const RiverReachPtr& reach, double first_bed, double fall = 0.1)
    {
        for (int i = 0; i < 3; ++i) {
            const double bed = first_bed - fall * i;
            // The number depends on the reach and the section, 1000 to 1002 on Upper and 1100 to
            // 1102 on Lower, so sections of different reaches do not clash. The banks rise 2 m
            // above the bed on either side.
            b.profile(reach, 100 * reach->id() + i, "", 100.0 * i,
                { { 0.0, 0.0, bed + 2.0, "rg" }, { 5.0, 0.0, bed, "" }, { 10.0, 0.0, bed + 2.0, "rd" } });
        }
    }
    // Appends after the rows already there. Lower has one from the constructor, so a row added by
    // a case is the one its message calls row 2.
    void initial_row(const RiverReachPtr& reach, double kp, double height)
    {
        const auto rows = study->river()->initial_conditions()->get(reach);
        const auto row = rows->new_(rows->len());
        row->set(QStringLiteral("kp"), kp);
        row->set(QStringLiteral("height"), height);
        row->set(QStringLiteral("discharge"), 10.0);
    }
    // Looks the parameter up by name and changes nothing when none matches, so a misspelt name
    // would leave the structure as it was.
    static void set(const BasicHS& basic, const char* name, double value)
    {
        for (const BHSValuePtr& p : basic.parameters())
            if (p->name() == QLatin1String(name))
                p->set_value(value);
    }
    // The value is passed as text, which is what lets the cases enter things that are no number or
    // time at all.
    void parameter(const char* name, const char* value)
    {
        study->river()
            ->get_params(QStringLiteral("orva8"))
            ->set_value(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    // A null node detaches the condition, leaving it in the study but attached to nothing.
    void move(const BoundaryConditionPtr& condition, const RiverNodePtr& node) { condition->set_node(node); }
};

// Study checks first, then those of the solver. The cases below find theirs by name and do not
// depend on this order.
Checkers all_checks()
{
    Checkers checks = Study::checkers();
    for (const CheckerPtr& c : Orva8::checkers())
        checks.push_back(c);
    return checks;
}

// Names by which the cases choose their checker. They must equal what name() returns, or the
// search in the test finds nothing.
const char* const boundary = "Study boundary condition checker";
const char* const orva_boundary = "Orva boundary condition checker";
const char* const friction = "Study friction checker";
const char* const initial = "Study initial conditions checker";
const char* const structures = "Study hydraulic structures checker";
const char* const parameters = "Solver parameters checker";
const char* const sediment = "Study sediment layers checker";

// A set of one layer on the lower reach's first cross-section, or on its
// first point alone.
void lay(Valley& v, double height, double d50, bool on_a_point = false)
{
    // The set belongs to the river's list and is only referred to from a section or a point, so it
    // has to exist there before it is assigned below.
    const SedimentLayerPtr set = v.study->river()->sediment_layers()->new_(0);
    set->set_name(QStringLiteral("Gravel"));
    const LayerPtr layer = set->new_(0);
    layer->set_height(height);
    layer->set_d50(d50);
    const ProfileXYZPtr section = v.lower->reach()->profile(0);
    // Sediment can be attached to a whole section or to a single point, and the check has to look
    // in both places.
    if (on_a_point)
        section->point(0)->set_sl(set);
    else
        section->set_sl(set);
}

// The ground the other cases stand on: as the untouched valley passes everything, whatever a case
// reports comes from the one thing it spoiled.
TEST(ModelChecks, TheValleyPassesEveryCheck)
{
    Valley valley;
    const Checkers checks = all_checks();
    ASSERT_EQ(checks.size(), 12u);
    for (const CheckerPtr& check : checks) {
        EXPECT_TRUE(check->run(valley.study.get())) << check->name().toStdString();
        EXPECT_EQ(check->status().name() + QLatin1Char(' ') + check->summary(), QStringLiteral("OK ok"))
            << check->name().toStdString() << ": " << check->message().toStdString();
    }
    // Asking for a reach's initial conditions with get() can create them, as initial_row does for
    // Lower. A check must only look, so Upper has to be still without any after all the runs.
    EXPECT_FALSE(valley.study->river()->initial_conditions()->contains(valley.upper))
        << "a check gave a reach initial conditions";
}

// One spoilt detail with its expected outcome. The function receives a valley of its own, and an
// empty list of names means that the message is not examined, as in the OK cases.
struct Case {
    const char* what;
    const char* check;
    std::function<void(Valley&)> spoil;
    const char* expected; // status and code
    std::vector<const char*> named; // what the message must name
};

const Case cases[] = {
    // Boundary conditions, whatever the solver.
    { "a condition on no node", boundary,
        [](Valley& v) {
            // The null node is what leaves this condition unattached. Its rows are in order, so
            // being ignored is the only thing to report.
            v.b.condition("liquid", "TD", 40, nullptr, { { t(0), 1.0 }, { t(60), 1.0 } })->set_name("Spare");
        },
        "WARNING boundary_condition_ignored", { "“Spare”", "attach it to a node" } },
    { "a condition on the node of a disabled reach only", boundary,
        [](Valley& v) {
            // Side exists and the condition is attached to it, but its one reach is off, so the
            // node takes no part in the computation. The condition has no name of its own and
            // appears in the message as B41, though it was made with number 40.
            const auto side = v.b.node(4, "Side");
            v.b.reach(12, "Off", side, v.mid)->disable();
            v.b.condition("liquid", "TD", 40, side, { { t(0), 1.0 }, { t(60), 1.0 } });
        },
        "WARNING boundary_condition_ignored", { "“B41”", "“Side”" } },
    { "a hydrograph without rows", boundary, [](Valley& v) { v.inflow->set_data({}); }, "ERROR empty_series",
        { "“Flood”", "“Up”", "no rows" } },
    { "a sediment inflow without rows is the default one", boundary,
        [](Valley& v) { v.b.condition("solid", "SL", 40, v.up, {}); }, "OK ok", {} },
    { "a hydrograph of one row", boundary,
        [](Valley& v) {
            // One row still gives a value, hence a warning, while a hydrograph without rows is an
            // error.
            v.inflow->set_data({ { t(0), 10.0 } });
        },
        "WARNING single_row_series", { "“Flood”", "“Up”", "single row" } },
    { "times running back", boundary,
        [](Valley& v) {
            // The third row, at 3600 s, comes after one at 7200 s. Rows are numbered from 1 in the
            // message.
            v.inflow->set_data({ { t(0), 10.0 }, { t(7200), 12.0 }, { t(3600), 11.0 } });
        },
        "ERROR times_not_increasing", { "“Flood”", "row 3", "row 2" } },
    { "two rows at one time make a step", boundary,
        [](Valley& v) {
            // Two rows at 600 s are accepted as a sudden rise from 10 to 20. Time may stand still
            // between rows but not run back.
            v.inflow->set_data({ { t(0), 10.0 }, { t(600), 10.0 }, { t(600), 20.0 } });
        },
        "OK ok", {} },
    { "a rating curve whose discharge falls", boundary,
        [](Valley& v) {
            // Between the levels 100.5 and 101.0 the discharge drops from 30 to 20, and the
            // message quotes both pairs.
            v.rating->set_data({ { 99.7, 0.0 }, { 100.5, 30.0 }, { 101.0, 20.0 } });
        },
        "ERROR rating_curve_not_increasing", { "“Gauge”", "“Down”", "30.0 to 20.0", "100.5 to 101.0" } },
    { "a rising rating curve typed out of order", boundary,
        [](Valley& v) {
            // Sorted by level the discharges read 0, 5, 20 and rise. A rating curve is thus judged
            // by level and not by row order, unlike a time series, where the order of the rows
            // counts.
            v.rating->set_data({ { 101.0, 20.0 }, { 99.7, 0.0 }, { 100.5, 5.0 } });
        },
        "OK ok", {} },
    // Where the Orva solver uses each type.
    { "a rating curve at an internal node", orva_boundary, [](Valley& v) { v.move(v.rating, v.mid); },
        "ERROR boundary_condition_misplaced", { "“Gauge”", "Q(Z)", "“Mid”", "not an outlet" } },
    { "a level series upstream", orva_boundary,
        [](Valley& v) {
            // Up already has its hydrograph, so no warning about a missing one interferes; the
            // level series itself is what does not belong on an upstream node.
            v.b.condition("liquid", "TZ", 40, v.up, { { t(0), 101.0 }, { t(60), 101.0 } });
        },
        "ERROR boundary_condition_misplaced", { "“B41”", "Z(t)", "“Up”" } },
    { "a hydrograph at the outlet", orva_boundary, [](Valley& v) { v.move(v.inflow, v.down); },
        "ERROR boundary_condition_misplaced", { "“Flood”", "Q(t)", "“Down”", "no reach starts" } },
    { "a hydrograph at an internal node adds to the flow", orva_boundary,
        [](Valley& v) {
            // Lower starts at Mid, so water can be added there. A hydrograph is misplaced only
            // where no reach starts, as at Down in the case above.
            v.b.condition("liquid", "PC", 40, v.mid, { { t(0), 1.0 }, { t(60), 1.0 } });
        },
        "OK ok", {} },
    { "an upstream node without hydrograph", orva_boundary, [](Valley& v) { v.move(v.inflow, nullptr); },
        "WARNING no_upstream_hydrograph", { "“Up”", "“Upper”" } },
    { "an outlet without condition on a falling bed has normal depth", orva_boundary,
        [](Valley& v) { v.move(v.rating, nullptr); }, "OK ok", {} },
    { "an outlet without condition on a flat bed", orva_boundary,
        [](Valley& v) {
            // Comes off first because Down stops being an outlet once Pond is attached, and a
            // rating curve on an internal node would be an error that hides the warning wanted
            // here.
            v.move(v.rating, nullptr);
            const auto flat = v.b.node(5, "Flat");
            const auto reach = v.b.reach(13, "Pond", v.down, flat);
            // The bed stays at 99.7 over the whole reach. Without a slope there is no normal depth
            // to fall back on, so this outlet gets a warning where the falling one in the previous
            // case passes.
            v.sections(reach, 99.7, 0.0);
            // Friction covers the new reach as well, so the flat bed remains the only difference
            // from an outlet that passes.
            v.b.zone(reach, std::make_pair(0.0, 200.0), v.k, v.k);
        },
        "WARNING no_downstream_condition", { "“Flat”", "“Pond”", "critical depth" } },
    // Friction.
    { "a zone short of the reach's end", friction,
        [](Valley& v) { v.lower->frictions()->frictions().front()->set_end_kp(100.0); }, "WARNING kp_without_friction",
        { "“Lower”", "KP 200.0" } },
    { "a reach without zones", friction, [](Valley& v) { v.lower->frictions()->delete_i({ 0 }); },
        "WARNING kp_without_friction", { "“Lower”", "3 cross-sections", "KP 0.0" } },
    { "a zone without its first coefficients covers nothing", friction,
        [](Valley& v) { v.upper->frictions()->frictions().front()->set_begin_strickler(nullptr); },
        "WARNING kp_without_friction", { "“Upper”" } },
    { "a Strickler of 0", friction, [](Valley& v) { v.k->set_minor(0.0); }, "ERROR strickler_not_positive",
        { "“Upper”", "zone 1", "“K", "(0.0, 15.0)" } },
    { "a negative Strickler at a zone's end", friction,
        [](Valley& v) {
            // Just the second coefficient is negative, and just at the end of the zone; the
            // beginning keeps the good one. The check must look at both ends and both
            // coefficients.
            auto bad = v.b.strickler(30.0, -5.0);
            bad->set_name(QStringLiteral("Rough"));
            v.lower->frictions()->frictions().front()->set_end_strickler(bad);
        },
        "ERROR strickler_not_positive", { "“Lower”", "“Rough”", "-5.0" } },
    // Initial conditions.
    { "a row beyond the reach", initial, [](Valley& v) { v.initial_row(v.lower, 500.0, 1.0); },
        "WARNING initial_condition_kp_outside_reach", { "“Lower”", "row 2", "KP 500.0", "0.0 to 200.0" } },
    { "a row within the solver's margin", initial, [](Valley& v) { v.initial_row(v.lower, 200.005, 1.0); }, "OK ok",
        {} },
    { "a negative depth", initial, [](Valley& v) { v.initial_row(v.lower, 100.0, -0.5); },
        "ERROR negative_initial_depth", { "“Lower”", "row 2", "-0.5" } },
    // Hydraulic structures.
    { "a structure beyond the reach", structures, [](Valley& v) { v.weir->set_input_kp(QVariant(250.0)); },
        "ERROR structure_kp_outside_reach", { "“Weir”", "KP 250.0", "“Lower”" } },
    { "a crest below the bed", structures, [](Valley& v) { Valley::set(*v.crest, "elevation", 99.0); },
        "ERROR crest_below_bed", { "“Weir”", "“sill”", "99.0", "99.7" } },
    { "a closed orifice as the editor adds it", structures, [](Valley& v) { v.b.basic(v.weir, "OR", 32); }, "OK ok",
        {} },
    { "a structure on a disabled reach is not exported", structures,
        [](Valley& v) {
            // KP 900 is far beyond the sections, which end at 200, and would be an error on an
            // enabled reach. It passes only because Off is disabled.
            const auto side = v.b.node(4, "Side");
            const auto off = v.b.reach(12, "Off", side, v.mid);
            v.sections(off, 101.0);
            off->disable();
            v.b.basic(v.b.structure(33, "Old", off, 900.0), "S1", 34);
        },
        "OK ok", {} },
    // Solver parameters.
    { "a final time of letters", parameters, [](Valley& v) { v.parameter("all_final_time", "abc"); },
        "ERROR time_not_a_duration", { "“Final time (ddd:hh:mm:ss)”", "“abc”", "Orva v8" } },
    { "an initial time of three fields", parameters, [](Valley& v) { v.parameter("all_init_time", "01:00:00"); },
        "ERROR time_not_a_duration", { "“Initial time (ddd:hh:mm:ss)”", "“01:00:00”" } },
    { "a time step of letters", parameters, [](Valley& v) { v.parameter("orva_timestep_tra", "hourly"); },
        "ERROR timestep_not_a_number", { "“Time step of writing on .TRA”", "“hourly”" } },
    { "a final time before the initial time", parameters,
        [](Valley& v) {
            // Both texts are valid durations, 7200 s and 3600 s, so it is their order alone that
            // is refused.
            v.parameter("all_init_time", "000:02:00:00");
            v.parameter("all_final_time", "000:01:00:00");
        },
        "ERROR final_time_before_initial_time", { "“000:01:00:00”", "“000:02:00:00”" } },
    { "a final time in seconds", parameters, [](Valley& v) { v.parameter("all_final_time", "7200"); }, "OK ok", {} },
    // Sediment layers the solver cannot take as a bed.
    { "a sediment layer of negative thickness", sediment, [](Valley& v) { lay(v, -0.2, 0.004); },
        "ERROR sediment_layer_negative_height", { "“Gravel”", "“Lower”", "layer 1", "-0.2" } },
    { "a point's sediment layer without a grain size", sediment, [](Valley& v) { lay(v, 0.5, 0.0, true); },
        "ERROR sediment_layer_without_grain", { "“Gravel”", "“Lower”", "d50 of 0.0 m" } },
    { "a sediment layer a bed can be", sediment, [](Valley& v) { lay(v, 0.5, 0.004); }, "OK ok", {} },
    { "a computation of no choice", parameters, [](Valley& v) { v.parameter("orva_computation", "Steady"); },
        "ERROR parameter_not_a_choice", { "“Computation”", "“Steady”" } },
};

TEST(ModelChecks, EachSpoiltThingIsReportedWhereItIs)
{
    for (const Case& c : cases) {
        // A fresh valley for each case keeps one spoilt thing from adding to the next.
        Valley valley;
        c.spoil(valley);
        CheckerPtr check;
        for (const CheckerPtr& candidate : all_checks())
            if (candidate->name() == QLatin1String(c.check))
                check = candidate;
        // Stops the test when no checker bears the name, since the pointer is used right after.
        // The cases that follow would then not be run.
        ASSERT_TRUE(check) << c.check;
        const bool passed = check->run(valley.study.get());
        EXPECT_EQ(check->status().name() + QLatin1Char(' ') + check->summary(), QString::fromLatin1(c.expected))
            << c.what << ": " << check->message().toStdString();
        // A warning makes run return false, just as an error does, so the return value has to
        // agree with is_ok() in all the cases.
        EXPECT_EQ(passed, check->is_ok()) << c.what;
        for (const char* name : c.named)
            EXPECT_TRUE(check->message().contains(QString::fromUtf8(name)))
                << c.what << ": " << check->message().toStdString() << " does not name " << name;
    }
}

// An error outranks a warning found before it: the check says the worst.
TEST(ModelChecks, AnErrorIsToldBeforeAnyWarning)
{
    // The detached condition alone would give a warning, and the hydrograph, with 30 s after 60 s,
    // an error. The | operator of STATUS lets a warning win, so a plain combination of the two
    // would not give the result expected here.
    Valley valley;
    valley.b.condition("liquid", "TD", 40, nullptr, {});
    valley.inflow->set_data({ { t(0), 10.0 }, { t(60), 12.0 }, { t(30), 11.0 } });
    for (const CheckerPtr& check : Study::checkers())
        if (check->name() == QLatin1String(boundary)) {
            EXPECT_FALSE(check->run(valley.study.get()));
            EXPECT_EQ(check->summary(), QStringLiteral("times_not_increasing"));
        }
}

// Two forms are accepted: four whole-number fields ddd:hh:mm:ss, or a plain finite number of
// seconds. Spaces around the text are ignored, but a space or a decimal point inside a field makes
// it unreadable.
TEST(ModelChecks, DurationsAreReadAsTheSolverReadsThem)
{
    // 001:01:01:01 is 86400 + 3600 + 60 + 1 = 90061 seconds. The 99 hours show that a field is not
    // held to its usual range, and a leading minus makes the duration negative.
    const struct {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        { "000:00:00:00", 0.0 },
        { "001:01:01:01", 90061.0 },
        { "999:99:00:00", 999 * 86400.0 + 99 * 3600.0 },
        { " 000:00:10:00 ", 600.0 },
        { "-001:00:00:00", -86400.0 },
        { "3600", 3600.0 },
        { "90.5", 90.5 },
        { "abc", std::nullopt },
        { "", std::nullopt },
        { "01:00:00", std::nullopt },
        { "000:00:1.5:00", std::nullopt },
        { "000:00: 10:00", std::nullopt },
        { "inf", std::nullopt },
    };
    // The optional is compared as a whole, so a text that cannot be read stays distinct from a
    // duration of 0 seconds.
    for (const auto& c : cases)
        EXPECT_EQ(duration_seconds(QString::fromLatin1(c.text)), c.seconds) << "[" << c.text << "]";
    // What is refused depends on the parameter: a time must be readable as a duration, while the
    // time step must be a plain number, so 300.0 passes but 000:00:05:00 does not, although both
    // mean five minutes. For orva_implicitation even letters draw no refusal from this function.
    EXPECT_TRUE(parameter_refusal(QStringLiteral("all_final_time"), QStringLiteral("abc")));
    EXPECT_FALSE(parameter_refusal(QStringLiteral("all_timestep"), QStringLiteral("300.0")));
    EXPECT_TRUE(parameter_refusal(QStringLiteral("all_timestep"), QStringLiteral("000:00:05:00")));
    EXPECT_FALSE(parameter_refusal(QStringLiteral("orva_implicitation"), QStringLiteral("abc")));
}

}
