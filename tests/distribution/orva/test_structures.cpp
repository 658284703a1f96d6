// Hydraulic structures: the levels a weir holds, judged by the weir laws and
// a fine integration of the backwater written here, and the records the
// solver must refuse.

#include "UnsteadyCase.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double slope = 0.001;
constexpr double strickler = 30;
const Channel channel { 10, 0 };

// Free flow over a crest of total mu * L: the head that carries q.
double free_head(double q, double mu_width) { return std::pow(q / (mu_width * std::sqrt(2 * g)), 2.0 / 3.0); }

// The flow over one edge of an opening of bottom width L and side tangent t,
// free or drowned (the drowned law is the free one times the factor of the
// rectangular weir, equal to 1 at two thirds of the head).
double edge_flow(double mu, double width, double tangent, double crest, double zu, double zd)
{
    const double h1 = zu - crest, h2 = zd - crest;
    if (h1 <= 0)
        return 0.0;
    const double free = mu * std::sqrt(2 * g) * (width * std::pow(h1, 1.5) + 0.8 * tangent * std::pow(h1, 2.5));
    if (h2 <= 2.0 / 3.0 * h1)
        return free;
    return free * 1.5 * std::sqrt(3.0) * (h2 / h1) * std::sqrt((h1 - h2) / h1);
}

// An opening from `crest` to `top`: the flow over the crest less the flow
// over the top, where the wall above it stands.
double opening_flow(double mu, double width, double tangent, double crest, double top, double zu, double zd)
{
    return edge_flow(mu, width, tangent, crest, zu, zd)
        - edge_flow(mu, width + 2 * tangent * (top - crest), tangent, top, zu, zd);
}

// The simplified gate from `crest` to `top`: a weir below its lip, above it
// an orifice with the velocity of the whole head, drowned by the weir's factor.
double simplified_gate_flow(double mu, double width, double crest, double top, double zu, double zd)
{
    const double h1 = zu - crest, h2 = zd - crest, a = top - crest;
    if (h1 <= a)
        return edge_flow(mu, width, 0, crest, zu, zd);
    const double free = mu * width * a * std::sqrt(2 * g * h1);
    return h2 <= 2.0 / 3.0 * h1 ? free : free * 1.5 * std::sqrt(3.0) * (h2 / h1) * std::sqrt((h1 - h2) / h1);
}

// An opening of width b(z) from `low` to `top`, each strip of it a strip of
// the weir: free 3/2 mu sqrt(2g) b sqrt(zu - z) dz, drowned where the weir
// drowns a crest at its level, 3 sqrt(3)/2 mu sqrt(2g) b sqrt(zu - zd) dz.
// Summed by the midpoint rule on 2000 strips (a relative error of about
// 1e-5 with the square-root ends of a circle).
using Width = std::function<double(double)>;
double strip_flow(const Width& b, double mu, double low, double top, double zu, double zd)
{
    const double high = std::min(zu, top), c = mu * std::sqrt(2 * g);
    const int n = 2000;
    const double dz = (high - low) / n;
    double q = 0;
    for (int i = 0; i < n && high > low; ++i) {
        const double z = low + (i + 0.5) * dz;
        const bool drowned = zd - z > 2.0 / 3.0 * (zu - z);
        q += b(z) * (drowned ? 1.5 * std::sqrt(3.0) * c * std::sqrt(zu - zd) : 1.5 * c * std::sqrt(zu - z)) * dz;
    }
    return q;
}

// The chord of a circle of diameter d on a sill; a rectangle of width w up
// to the springing line under a half ellipse up to the top.
Width circle(double d, double sill)
{
    return [=](double z) { return 2 * std::sqrt(std::max(0.0, 0.25 * d * d - std::pow(z - sill - 0.5 * d, 2))); };
}
Width vault(double w, double springing, double top)
{
    return [=](double z) {
        return z <= springing ? w : w * std::sqrt(std::max(0.0, 1 - std::pow((z - springing) / (top - springing), 2)));
    };
}

std::string weir(const char* name, int reach, double kp, double width, double crest, double mu)
{
    return format("D %d %12.3f %10.3f %10.3f %10.3f %10.3f %10.3f %s\n", reach, kp, width, crest, 0.0, mu, 9999.99, name);
}

// A 2 km rectangular reach, sections every 50 m, with the records given.
ReachSpec weir_reach(OrvaCase& study, const std::string& records, double discharge, double length = 2000)
{
    const ReachSpec reach = prismatic(channel, length, 50, slope, false);
    study.add_reach(reach);
    study.friction(1, 0, length, strickler, strickler);
    study.hydrograph("xx1", { { 0, discharge }, { 3600, discharge } });
    study.files["case.SIN"] = std::string(OrvaCase::comment) + "* ouvrage au pk       1025.0 W\n" + records;
    study.listed = { "SIN case.SIN" };
    return reach;
}

struct Mode {
    const char* name;
    QStringList arguments;
};
const Mode modes[] = { { "steady", steady_arguments() }, { "unsteady", { QStringLiteral("-r") } } };

class WeirModes : public ::testing::TestWithParam<Mode> { };

// A free weir 2 m high holds the head of its law at the section above it,
// and the backwater above follows the gradually varied flow equation.
TEST_P(WeirModes, FreeWeirHoldsItsHeadAndTheBackwaterAboveIt)
{
    const double q = 20, crest = 101.0;
    OrvaCase study;
    const ReachSpec reach = weir_reach(study, weir("W1", 1, 1025, 10, crest, 0.4), q);
    const OrvaRun run = study.run(GetParam().arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString() << run.tra.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    const int above = 20; // the section at KP 1000
    const double z = bin.z.back()[above];
    EXPECT_NEAR(z, crest + free_head(q, 0.4 * 10), 0.005);
    std::vector<double> distances;
    for (int i = above - 1; i >= 0; --i)
        distances.push_back(reach.sections[above].kp - reach.sections[i].kp);
    const auto depths = backwater_depths(channel, q, strickler, strickler, slope, z - (100 - slope * 1000), distances);
    for (int i = above - 1; i >= 0; --i)
        EXPECT_NEAR(bin.z.back()[i] - (100 - slope * reach.sections[i].kp), depths[above - 1 - i], 0.01) << i;
    // Below the weir the river runs at its own depth, far under the crest.
    EXPECT_LT(bin.z.back()[above + 1], crest);
    EXPECT_TRUE(run.tra.contains("Structure W1 (D) on reach Reach_001 at KP 1025.000")) << run.tra.toStdString();
    EXPECT_TRUE(run.tra.contains("free Q = mu L sqrt(2g) (zu - zc)^1.5"));
    EXPECT_TRUE(run.tra.contains("Structure W1 at 0 s: free")) << run.tra.toStdString();
    EXPECT_TRUE(run.tra.contains("Structure W1: peak discharge 20.000 m3/s"));
}

// Two weirs at one KP carry the sum of their flows: the head is that of
// their summed mu * L.
TEST_P(WeirModes, ParallelWeirsAddUp)
{
    const double q = 25, crest = 100.5;
    OrvaCase study;
    weir_reach(study, weir("W1", 1, 1025, 4, crest, 0.4) + weir("W2", 1, 1025, 6, crest, 0.35), q);
    const OrvaRun run = study.run(GetParam().arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    EXPECT_NEAR(bin.z.back()[20], crest + free_head(q, 0.4 * 4 + 0.35 * 6), 0.005);
    EXPECT_NEAR(bin.q.back()[21], q, 0.01 * q);
}

INSTANTIATE_TEST_SUITE_P(Structures, WeirModes, ::testing::ValuesIn(modes),
    [](const auto& info) { return std::string(info.param.name); });

// A structure on the last interval, its tail water rising: the upstream
// level follows the law through each change of regime (free, drowned,
// loaded) and moves on without a jump.
struct RisingTail {
    const char* name;
    std::string record;
    double q, low, high; // discharge, tail levels at the start and the end
    std::function<double(double, double)> flow; // of zu, zd
    std::vector<const char*> regimes; // in the order the TRA must give them
};

class RisingTailWater : public ::testing::TestWithParam<RisingTail> { };

TEST_P(RisingTailWater, MovesTheLevelAboveItSmoothly)
{
    const RisingTail& c = GetParam();
    OrvaCase study;
    study.par = { "init_time 000:00:00:00", "final_time 000:10:00:00", "timestep 600.0", "timestep_bin 600",
        "timestep_tra 3600" };
    study.add_reach(prismatic(channel, 1000, 50, slope, false));
    study.friction(1, 0, 1000, strickler, strickler);
    study.hydrograph("xx1", { { 0, c.q }, { 36000, c.q } });
    study.level("xx2", { { 0, c.low }, { 36000, c.high } });
    study.files["case.SIN"] = std::string(OrvaCase::comment) + c.record;
    study.listed = { "SIN case.SIN" };
    const OrvaRun run = study.run(steady_arguments());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    const int n = bin.sections;
    double largest_move = 0;
    for (std::size_t t = 0; t < bin.times.size(); ++t) {
        const double zd = bin.z[t][n - 1];
        EXPECT_NEAR(zd, c.low + (c.high - c.low) * bin.times[t] / 36000, 1e-3);
        const double zu = bisect(zd, zd + 20, [&](double z) { return c.flow(z, zd) - c.q; });
        EXPECT_NEAR(bin.z[t][n - 2], zu, 0.005) << c.name << " tail " << zd;
        if (t > 0)
            largest_move = std::max(largest_move, static_cast<double>(std::fabs(bin.z[t][n - 2] - bin.z[t - 1][n - 2])));
    }
    // Each regime in turn, as the tail rises.
    int from = 0;
    for (const char* regime : c.regimes) {
        const int at = run.tra.indexOf(QString::fromUtf8(regime), from);
        EXPECT_GE(at, 0) << c.name << ": " << regime << "\n" << run.tra.toStdString();
        from = std::max(at, from);
    }
    // The tail rises by about 4 cm per output: the head never jumps by more.
    EXPECT_LT(largest_move, 0.05) << c.name;
}

const double weir_mu_width = 0.4 * 10;

INSTANTIATE_TEST_SUITE_P(Structures, RisingTailWater,
    ::testing::Values(
        RisingTail { "weir", weir("S", 1, 990, 10, 100.0, 0.4), 15, 99.7, 100.0 + 1.6 * free_head(15, weir_mu_width),
            [](double zu, double zd) { return edge_flow(0.4, 10, 0, 100.0, zu, zd); },
            { "Structure S at 0 s: free", ": submerged (" } },
        RisingTail { "circle", "B 1      990.000      2.000     99.000      0.200      0.500      0.000 S\n", 6, 99.7,
            101.8, [](double zu, double zd) { return strip_flow(circle(2, 99), 0.5, 99.2, 101, zu, zd); },
            { "Structure S at 0 s: free", ": submerged (", ": loaded (" } },
        RisingTail { "vault", "F 1      990.000     99.000      2.000    100.900    100.300      0.500 S\n", 6, 99.7,
            101.8, [](double zu, double zd) { return strip_flow(vault(2, 100.3, 100.9), 0.5, 99, 100.9, zu, zd); },
            { "Structure S at 0 s: free", ": submerged (", ": loaded (" } }),
    [](const auto& info) { return std::string(info.param.name); });

// A circular orifice running full under a head h on its centre large
// against its diameter passes the orifice law Q = 3/2 mu A sqrt(2g h); the
// strips of the circle add the term -r^2 / (32 h^2) of the series of
// sqrt(h - y) over the disc, which the level here keeps.
TEST_P(WeirModes, CircularOrificeRunningFullFollowsTheOrificeLaw)
{
    const double q = 8, d = 0.8, sill = 99.2, mu = 0.6;
    OrvaCase study;
    weir_reach(study, format("B 1     1025.000 %10.3f %10.3f      0.000 %10.3f      0.000 P\n", d, sill, mu), q);
    const OrvaRun run = study.run(GetParam().arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    const double area = std::acos(-1.0) * d * d / 4, r = d / 2;
    const double h0 = std::pow(q / (1.5 * mu * area * std::sqrt(2 * g)), 2);
    const double h = bisect(h0 / 2, 2 * h0, [&](double h) {
        return 1.5 * mu * area * std::sqrt(2 * g * h) * (1 - r * r / (32 * h * h)) - q;
    });
    std::cout << "full circle: head " << h << " m on its centre, the plain orifice law " << h0 << " m\n";
    EXPECT_GT(h, 10 * d);
    EXPECT_NEAR(bin.z.back()[20] - (sill + r), h, 0.002);
    EXPECT_TRUE(run.tra.contains("Structure P at 0 s: loaded")) << run.tra.toStdString();
}

// A sudden change of section: the energy balance across it with the loss
// k (V1 - V2)^2 / 2g, worked by hand on the two rectangular sections, and
// a loss that matters (the level would differ by more without it).
struct BordaCase {
    const char* name;
    double width_up, width_down, k;
};

class Borda : public ::testing::TestWithParam<BordaCase> { };

TEST_P(Borda, BalancesTheEnergyWithTheLossOfTheChangeOfSection)
{
    const BordaCase& c = GetParam();
    const double q = 30;
    for (const Mode& mode : modes) {
        OrvaCase study;
        ReachSpec reach = prismatic({ c.width_up, 0 }, 2000, 50, slope, false);
        const ReachSpec below = prismatic({ c.width_down, 0 }, 2000, 50, slope, false);
        std::copy(below.sections.begin() + 21, below.sections.end(), reach.sections.begin() + 21);
        study.add_reach(reach);
        study.friction(1, 0, 2000, strickler, strickler);
        study.hydrograph("xx1", { { 0, q }, { 3600, q } });
        // A tail high enough for both channels to stay subcritical.
        study.level("xx2", { { 0, 101.5 }, { 3600, 101.5 } });
        study.files["case.SIN"] = std::string(OrvaCase::comment)
            + format("A 1     1025.000      0.100      0.150 %10.3f      0.000      0.000 Step\n", c.k);
        study.listed = { "SIN case.SIN" };
        const OrvaRun run = study.run(mode.arguments);
        ASSERT_EQ(run.status, 0) << mode.name << run.err.toStdString() << run.tra.toStdString();
        const BinResult bin = study.bin();
        ASSERT_TRUE(bin.ok);
        const double zd = bin.z.back()[21], bed_up = 100 - slope * 1000, bed_down = 100 - slope * 1050;
        const double vd = q / (c.width_down * (zd - bed_down));
        const auto balance = [&](double k) {
            return [&, k](double zu) {
                const double vu = q / (c.width_up * (zu - bed_up));
                return zu + vu * vu / (2 * g) - zd - vd * vd / (2 * g) - k * (vu - vd) * (vu - vd) / (2 * g);
            };
        };
        const double critical = bed_up + std::cbrt(q * q / (g * c.width_up * c.width_up));
        const double zu = bisect(critical, zd + 5, balance(c.k));
        const double without = bisect(critical, zd + 5, balance(0));
        std::cout << c.name << " " << mode.name << ": " << bin.z.back()[20] << " m above, " << zd << " m below, "
                  << zu - without << " m of the loss\n";
        EXPECT_NEAR(bin.z.back()[20], zu, 0.001) << c.name << " " << mode.name;
        EXPECT_GT(zu - without, 0.005) << c.name;
        EXPECT_NEAR(bin.q.back()[21], q, 0.01 * q);
        EXPECT_TRUE(run.tra.contains("Borda head loss A")) << run.tra.toStdString();
        EXPECT_TRUE(run.tra.contains("Structure Step at 0 s: head loss")) << run.tra.toStdString();
        EXPECT_TRUE(run.tra.contains("Structure Step: peak discharge 30.000 m3/s")) << run.tra.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Structures, Borda,
    ::testing::Values(BordaCase { "widening", 10, 25, 1.0 }, BordaCase { "narrowing", 25, 10, 0.5 }),
    [](const auto& info) { return std::string(info.param.name); });

// The defaults the export writes for an orifice, a check valve, a circular
// orifice and a triangular weir let no flow through: the run warns of each
// and goes on, the weir beside them carrying the whole flow.
TEST(Sin, DefaultsThatLetNoFlowThroughAreWarnedOf)
{
    const double q = 20, crest = 101.0;
    OrvaCase study;
    weir_reach(study,
        weir("W1", 1, 1025, 10, crest, 0.4)
            + "O 1     1025.000      0.000      0.000   9999.999      0.400   9999.999 CV6\n"
              "B 1     1025.000      0.000      0.000      0.000      0.400      0.000 pipe\n"
              "T 1     1025.000      0.000      1.000   9999.999      0.400      0.000 tri_weir\n",
        q);
    study.files["case.VAR"] = std::string(OrvaCase::comment) + "$CV6 clapet\n";
    study.listed.push_back("VAR case.VAR");
    const OrvaRun run = study.run(steady_arguments());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    for (const char* text : { "WARNING: file 'case.SIN', line 4: structure CV6 (O) has no width: it lets no flow through",
             "WARNING: file 'case.SIN', line 5: structure pipe (B) has no diameter",
             "WARNING: file 'case.SIN', line 6: structure tri_weir (T) has neither a width nor sloping sides",
             "Structure CV6 at 0 s: no flow", "Structure pipe: peak discharge 0.000 m3/s" })
        EXPECT_TRUE(run.tra.contains(QString::fromUtf8(text))) << text << "\n" << run.tra.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    EXPECT_NEAR(bin.z.back()[20], crest + free_head(q, 0.4 * 10), 0.005);
}

// A flood of four hours down the 2 km reach, over a weir half way, written
// every `output` seconds.
const Rows weir_flood { { 0, 5 }, { 3600, 40 }, { 7200, 5 }, { 14400, 5 } };
ReachSpec flood_over_a_weir(OrvaCase& study, double output)
{
    study.par = unsteady_par(60, output);
    const ReachSpec reach = prismatic(channel, 2000, 50, slope, false);
    study.add_reach(reach);
    study.friction(1, 0, 2000, strickler, strickler);
    study.hydrograph("xx1", weir_flood);
    study.files["case.SIN"] = std::string(OrvaCase::comment) + weir("W", 1, 1025, 10, 100.2, 0.4);
    study.listed = { "SIN case.SIN" };
    return reach;
}

// A flood over a weir: what came in is what went out plus what the reach
// holds more, within a thousandth.
TEST(Weir, FloodOverAWeirKeepsTheVolume)
{
    OrvaCase study;
    const ReachSpec reach = flood_over_a_weir(study, 300);
    const Rows& flood = weir_flood;
    OrvaRun run;
    const BinResult bin = run_ok(study, &run);
    ASSERT_TRUE(bin.ok);
    const double inflow = volume_of(flood);
    const double outflow = passed_volume(bin, bin.sections - 1);
    const double stored = stored_volume(bin, bin.times.size() - 1, channel, reach, 0) - stored_volume(bin, 0, channel, reach, 0);
    std::cout << "weir flood: inflow " << inflow << " m3, outflow " << outflow << " m3, stored " << stored << " m3\n";
    EXPECT_LT(std::fabs(inflow - outflow - stored), 0.001 * inflow);
    // The weir really held the water: above it the level never fell below the crest.
    for (std::size_t t = 0; t < bin.times.size(); ++t)
        EXPECT_GT(bin.z[t][20], 100.2);
}

// The same flood onto a dry reach: the water fills the reach down to the
// weir, rises over its crest and runs onto the dry bed below. The run ends,
// the water is kept (the solver's balance within 0.1 % of the inflow; the
// test's own, from the hydrograph and the outlet's discharge written every
// step, within 0.3 %: the implicit steps weight the rising and falling
// inflow in time, 0.7 at their end, which only cancels out over a flood
// taken wholly by them), and at the end the reach passes the inflow with
// the water above the weir held over the crest.
TEST(Weir, FloodOverAWeirOntoADryBed)
{
    OrvaCase study;
    const ReachSpec reach = flood_over_a_weir(study, 60);
    const Rows& flood = weir_flood;
    study.files["case.INI"] = std::string(OrvaCase::comment) + "1 1 0.0 90.0 0.0\n1 2 0.0 90.0 2000.0\n";
    study.listed.push_back("INI case.INI");
    OrvaRun run;
    const BinResult bin = run_ok(study, &run);
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.times.back(), 14400);
    EXPECT_TRUE(run.tra.contains(QStringLiteral("across a front by the explicit scheme"))) << run.tra.toStdString();
    const double inflow = volume_of(flood);
    const double outflow = passed_volume(bin, bin.sections - 1);
    const double stored = stored_volume(bin, bin.times.size() - 1, channel, reach, 0) - stored_volume(bin, 0, channel, reach, 0);
    const QRegularExpressionMatch balance
        = QRegularExpression(QStringLiteral("Volume balance of the network: .*\\((-?[0-9.]+) % of the inflow\\)"))
              .match(run.tra);
    ASSERT_TRUE(balance.hasMatch()) << run.tra.toStdString();
    std::cout << "weir flood onto a dry bed: inflow " << inflow << " m3, outflow " << outflow << " m3, stored " << stored
              << " m3 (the solver's balance: " << balance.captured(1).toStdString() << " %)\n";
    EXPECT_LT(std::fabs(balance.captured(1).toDouble()), 0.1);
    EXPECT_LT(std::fabs(inflow - outflow - stored), 0.003 * inflow);
    EXPECT_NEAR(bin.q.back()[bin.sections - 1], 5, 0.05);
    EXPECT_GT(bin.z.back()[20], 100.2);
}

struct BadRecord {
    const char* name;
    std::string sin; // the records, from line 2 of the SIN file
    const char* reason;
    int line = 2; // of the record refused
};

class RefusedRecord : public ::testing::TestWithParam<BadRecord> { };

struct LawCase {
    const char* name;
    std::string record;
    double mu, width, tangent, crest, top;
    bool simplified_gate = false;
    Width strips = nullptr; // an opening of this width from crest to top
};

class Laws : public ::testing::TestWithParam<LawCase> { };

// Each law holds the level above it that passes the discharge at the level
// below it, free or drowned, in either computation.
TEST_P(Laws, HoldTheLevelTheirLawGives)
{
    const LawCase& c = GetParam();
    const double q = 20;
    for (const Mode& mode : modes) {
        OrvaCase study;
        weir_reach(study, c.record, q);
        const OrvaRun run = study.run(mode.arguments);
        ASSERT_EQ(run.status, 0) << mode.name << run.err.toStdString() << run.tra.toStdString();
        const BinResult bin = study.bin();
        ASSERT_TRUE(bin.ok);
        const double zd = bin.z.back()[21];
        const auto flow = [&](double z) {
            if (c.strips)
                return strip_flow(c.strips, c.mu, c.crest, c.top, z, zd);
            return c.simplified_gate ? simplified_gate_flow(c.mu, c.width, c.crest, c.top, z, zd)
                                     : opening_flow(c.mu, c.width, c.tangent, c.crest, c.top, z, zd);
        };
        const double zu = bisect(zd, zd + 20, [&](double z) { return flow(z) - q; });
        EXPECT_NEAR(bin.z.back()[20], zu, 0.005) << c.name << " " << mode.name;
        EXPECT_GT(bin.z.back()[20], zd + 0.05) << c.name << " " << mode.name; // the structure really holds the water
        // The tail stands where the case says, free of or drowning the lowest edge.
        EXPECT_EQ(zd - c.crest > 2.0 / 3.0 * (zu - c.crest), std::string(c.name).find("drowned") == 0)
            << c.name << " " << mode.name << " zu " << zu << " zd " << zd;
    }
}

INSTANTIATE_TEST_SUITE_P(Structures, Laws,
    ::testing::Values(
        LawCase { "trapezoidal",
            "T 1     1025.000      4.000    100.500   9999.999      0.400      1.500 T1\n", 0.4, 4, 1.5, 100.5, 1e9 },
        LawCase { "triangular",
            "T 1     1025.000      0.000    100.000   9999.999      0.420      2.000 T2\n", 0.42, 0, 2, 100.0, 1e9 },
        LawCase { "loaded_weir",
            "D 1     1025.000      6.000    100.000      0.000      0.400    100.800 D1\n", 0.4, 6, 0, 100.0, 100.8 },
        LawCase { "orifice",
            "O 1     1025.000      5.000     99.500    100.300      0.450   9999.999 O1\n", 0.45, 5, 0, 99.5, 100.3 },
        LawCase { "gate",
            "V 1     1025.000     10.000     99.800      0.400      0.500      1.000 G1\n", 0.4, 10, 0, 99.8, 100.3 },
        LawCase { "drowned_gate",
            "V 1     1025.000     10.000     99.000      0.400      1.200      1.500 G2\n", 0.4, 10, 0, 99.0, 100.2 },
        LawCase { "simplified_gate",
            "W 1     1025.000     10.000     99.000      0.400      0.500      1.000 G3\n", 0.4, 10, 0, 99.0, 99.5,
            true },
        LawCase { "drowned_simplified_gate",
            "W 1     1025.000     10.000     99.000      0.600      1.100      1.500 G4\n", 0.6, 10, 0, 99.0, 100.1,
            true },
        LawCase { "circle_part_full",
            "B 1     1025.000      4.000     99.500      0.000      0.450      0.000 B1\n", 0.45, 0, 0, 99.5, 103.5,
            false, circle(4, 99.5) },
        LawCase { "silted_circle",
            "B 1     1025.000      4.000     99.500      0.300      0.600      0.000 B2\n", 0.6, 0, 0, 99.8, 103.5,
            false, circle(4, 99.5) },
        LawCase { "drowned_circle",
            "B 1     1025.000      6.000     99.000      0.400      0.600      0.000 B3\n", 0.6, 0, 0, 99.4, 105.0,
            false, circle(6, 99.0) },
        LawCase { "circle_full",
            "B 1     1025.000      1.500     99.000      0.000      0.600      0.000 B4\n", 0.6, 0, 0, 99.0, 100.5,
            false, circle(1.5, 99.0) },
        LawCase { "vault_full",
            "F 1     1025.000     99.500      3.000    101.500    100.800      0.450 F1\n", 0.45, 0, 0, 99.5, 101.5,
            false, vault(3, 100.8, 101.5) },
        LawCase { "drowned_vault",
            "F 1     1025.000     99.000      6.000    101.200    100.600      0.500 F2\n", 0.5, 0, 0, 99.0, 101.2,
            false, vault(6, 100.6, 101.2) }),
    [](const auto& info) { return std::string(info.param.name); });

// A shut gate passes nothing: no steady flow exists, and the run says where.
TEST(Gate, ShutGateHasNoSteadyFlow)
{
    OrvaCase study;
    weir_reach(study, "V 1     1025.000     10.000     99.000      0.400      0.000      1.000 G1\n", 10);
    const OrvaRun run = study.run(steady_arguments());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("section 21")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("cannot pass the discharge")) << run.err.toStdString();
}

// A check valve lets no flow back: a rising tide stays out of the reach
// above it, which it floods without the valve.
TEST(CheckValve, HoldsARisingTideOut)
{
    const auto tide = [](bool valve) {
        OrvaCase study;
        study.par = unsteady_par(60, 300);
        study.add_reach(prismatic(channel, 1000, 50, slope, false));
        study.friction(1, 0, 1000, strickler, strickler);
        study.hydrograph("xx1", { { 0, 2 }, { 14400, 2 } });
        study.level("xx2", { { 0, 99.6 }, { 7200, 102 }, { 14400, 99.6 } });
        study.files["case.SIN"] = std::string(OrvaCase::comment)
            + "O 1      975.000     10.000     99.000   9999.999      0.400   9999.999 Flap_1\n";
        study.listed = { "SIN case.SIN" };
        if (valve) {
            study.files["case.VAR"] = std::string(OrvaCase::comment) + "$Flap 1 clapet\n";
            study.listed.push_back("VAR case.VAR");
        }
        OrvaRun run;
        BinResult bin = run_ok(study, &run);
        if (valve) {
            EXPECT_TRUE(run.tra.contains("Flap_1 (O) on reach Reach_001 at KP 975.000, between the sections at KP "
                                         "950.000 and 1000.000, check valve"));
            EXPECT_TRUE(run.tra.contains(QRegularExpression("Structure Flap_1 at \\d+ s: closed"))) << run.tra.toStdString();
        }
        return bin;
    };
    const BinResult held = tide(true), flooded = tide(false);
    ASSERT_TRUE(held.ok && flooded.ok);
    float lowest_held = 1e9, lowest_flooded = 1e9, highest_held = 0, highest_flooded = 0;
    for (std::size_t t = 0; t < held.times.size(); ++t) {
        lowest_held = std::min(lowest_held, held.q[t][19]);
        lowest_flooded = std::min(lowest_flooded, flooded.q[t][19]);
        highest_held = std::max(highest_held, held.z[t][10]);
        highest_flooded = std::max(highest_flooded, flooded.z[t][10]);
    }
    EXPECT_GT(lowest_held, -0.01);
    EXPECT_LT(lowest_flooded, -1.0);
    std::cout << "tide: highest level at KP 500 " << highest_held << " m with the valve, " << highest_flooded
              << " m without\n";
    EXPECT_LT(highest_held, highest_flooded - 0.2);
}

// Records the solver cannot compute stop it with the file and the line.
TEST_P(RefusedRecord, NamesTheFileAndTheLine)
{
    const BadRecord& c = GetParam();
    OrvaCase study;
    weir_reach(study, "", 10);
    study.files["case.SIN"] = std::string(OrvaCase::comment) + c.sin;
    const OrvaRun run = study.run(steady_arguments());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1) << run.tra.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("file 'case.SIN', line %1").arg(c.line))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sin, RefusedRecord,
    ::testing::Values(
        BadRecord { "user_defined",
            "X 1     1025.000      1.000    100.000      0.000      0.400   9999.990 My_law\n", "My_law (X)" },
        BadRecord { "p_letter", "P 1     1025.000      1.000    100.000      0.000      0.400   9999.990 P1\n", "P1 (P)" },
        BadRecord { "unknown_letter", "Q 1     1025.000      1.000    100.000      0.000      0.400   9999.990 Q1\n",
            "not a structure letter" },
        BadRecord { "negative_width", weir("W", 1, 1025, -1, 100, 0.4), "width must be positive" },
        BadRecord { "negative_coefficient", weir("W", 1, 1025, 1, 100, -0.4), "coefficient must be positive" },
        BadRecord { "crest_below_bed", weir("W", 1, 1025, 1, 98.0, 0.4), "below the bed" },
        BadRecord { "kp_outside", weir("W", 1, 2500, 1, 100, 0.4), "outside reach" },
        BadRecord { "no_reach", weir("W", 2, 1025, 1, 100, 0.4), "no reach with this number" },
        BadRecord { "nan", "D 1     1025.000      nan    100.000      0.000      0.400   9999.990 W\n", "finite" },
        BadRecord { "short", "D 1     1025.000      1.000    100.000\n", "five parameters" },
        BadRecord { "gate_above_its_maximum",
            "V 1     1025.000     10.000     99.000      0.400      1.200      1.000 G\n", "above its maximum" },
        BadRecord { "negative_tangent",
            "T 1     1025.000      4.000    100.500   9999.999      0.400     -1.000 T\n", "half-angle tangent" },
        BadRecord { "borda_beside_a_weir",
            weir("W", 1, 1025, 1, 100, 0.4) + "A 1     1025.000      0.100      0.150      0.400      0.000      0.000 B1\n",
            "B1: a Borda head loss takes the whole interval", 3 },
        BadRecord { "borda_without_coefficient",
            "A 1     1025.000      0.100      0.150      0.000      0.000      0.000 B1\n", "head-loss coefficient" },
        BadRecord { "negative_diameter",
            "B 1     1025.000     -0.500     99.500      0.000      0.400      0.000 C\n", "diameter must be positive or zero" },
        BadRecord { "negative_siltation",
            "B 1     1025.000      0.500     99.500     -0.100      0.400      0.000 C\n", "siltation height" },
        BadRecord { "circle_below_the_bed",
            "B 1     1025.000      0.500      0.000      0.000      0.400      0.000 C\n", "below the bed" },
        BadRecord { "vault_top_below_its_bottom",
            "F 1     1025.000     99.500      2.000    100.000    100.500      0.400 V\n", "top of the vault is below its bottom" },
        BadRecord { "vault_below_the_sill",
            "F 1     1025.000     99.500      2.000    100.500     99.000      0.400 V\n", "bottom of the vault is below the sill" },
        BadRecord { "vault_without_width",
            "F 1     1025.000     99.500      0.000    100.500    100.000      0.400 V\n", "width must be positive" },
        BadRecord { "loading_below_crest",
            "D 1     1025.000      1.000    100.000      0.000      0.400     99.000 W\n", "loading elevation" }),
    [](const auto& info) { return std::string(info.param.name); });

// Comment records ("*", an undefined structure) are no structures; a check
// valve whose structure has no record is reported and left out; a VAR line
// that is no check valve is refused.
TEST(Sin, CommentsAndUnplacedValves)
{
    OrvaCase study;
    weir_reach(study, "*  1   1025.000   9999.999   9999.999   9999.999   9999.999   9999.999 Undefined\n", 10);
    study.files["case.VAR"] = std::string(OrvaCase::comment) + "$Gate 7 clapet\n";
    study.listed.push_back("VAR case.VAR");
    const OrvaRun run = study.run(steady_arguments());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.tra.contains("Read SIN case.SIN: 0 structure records")) << run.tra.toStdString();
    EXPECT_TRUE(run.tra.contains("line 2: Gate_7: no structure record of this name")) << run.tra.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    // No structure: the river runs at its normal depth.
    EXPECT_NEAR(bin.z.back()[20] - 99.0, normal_depth(channel, 10, strickler, strickler, slope), 0.01);

    study.files["case.VAR"] = std::string(OrvaCase::comment) + "$Gate 7\n";
    study.write_inputs();
    const OrvaRun refused = study.run(steady_arguments());
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("file 'case.VAR', line 2")) << refused.err.toStdString();
}

// A check valve is a law's closing: a Borda loss has none, and the VAR
// line naming one is refused.
TEST(Sin, NoCheckValveOnABordaLoss)
{
    OrvaCase study;
    weir_reach(study, "A 1     1025.000      0.100      0.150      0.400      0.000      0.000 Step\n", 10);
    study.files["case.VAR"] = std::string(OrvaCase::comment) + "$Step clapet\n";
    study.listed.push_back("VAR case.VAR");
    const OrvaRun run = study.run(steady_arguments());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("file 'case.VAR', line 2: structure Step is a Borda head loss")) << run.err.toStdString();
}

} // namespace
