// Near-duplicate points. On natural, noisy cross-sections neither the program
// nor the library writes two consecutive points closer than 1 mm (in x, y
// and z), and merging them keeps every named point and the shape of every
// cross-section, surveyed or interpolated.
#include "StFixture.h"
#include "ZezezidBinding.h"
#include "support/NaturalRiver.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using natural::pi;
constexpr double min_spacing = 1e-3;
const QString rg = QStringLiteral("rg");
const QString rd = QStringLiteral("rd");

using natural::Random;

// A cross-section in its own frame: the station from its left end, the
// elevation.
struct Across {
    double s;
    double z;
    QString name;
};
using Profile = QVector<Across>;

// Valley wall, left floodplain, the left bank top rg, a channel with steep
// banks and an irregular bed, the right bank top rd, a levee if asked, the
// right floodplain and the valley wall: irregular spacing and survey noise.
Profile draw_profile(Random& r, double left_width, bool levee)
{
    Profile p;
    const double ground = 101.0 + r.noise(0.3);
    p.push_back({ 0.0, ground + 2.5 + r.noise(0.2), {} });
    double s = r.between(1.0, 2.0);
    p.push_back({ s, ground + 0.9 + r.noise(0.1), {} });
    while (s + 2.5 < left_width) {
        s = std::min(s + r.between(1.5, 7.0), left_width - 1.0);
        p.push_back({ s, ground + 0.6 * (1 - s / left_width) + r.noise(0.06), {} });
    }
    s = left_width;
    p.push_back({ s, ground + r.noise(0.03), rg });
    const double width = r.between(18.0, 30.0);
    const double depth = r.between(2.5, 4.0);
    const double left_bank = s;
    while (true) {
        s += r.between(0.8, 2.2);
        if (s > left_bank + width - 0.8)
            break;
        const double u = (s - left_bank) / width;
        p.push_back({ s, ground - depth * std::min(1.0, 2.2 * std::sin(pi * u)) + r.noise(0.12), {} });
    }
    s = left_bank + width;
    p.push_back({ s, ground + r.noise(0.03), rd });
    if (levee) {
        // The land behind the levee lies lower than the bank.
        const double crest = ground + r.between(1.6, 2.0);
        const double rise[][2] = { { 1.5, ground + 0.8 }, { 3.0, crest }, { 5.0, crest + 0.05 }, { 6.5, ground + 0.9 },
            { 8.0, ground - 0.3 } };
        const double bank = s;
        for (const auto& [ds, z] : rise)
            p.push_back({ bank + ds + r.noise(0.2), z + r.noise(0.05), {} });
        s = p.back().s;
    }
    const double right_bank = s;
    const double end = s + r.between(40.0, 70.0);
    while (s + 3.0 < end) {
        s += r.between(2.0, 7.0);
        p.push_back({ s, ground - 0.25 + 0.01 * (s - right_bank) + r.noise(0.06), {} });
    }
    s += r.between(1.0, 2.0);
    p.push_back({ s, ground + 1.5 + r.noise(0.1), {} });
    s += r.between(2.0, 4.0);
    p.push_back({ s, ground + 3.0 + r.noise(0.1), {} });
    return p;
}

Profile natural_profile(Random& r, double left_width, bool levee)
{
    while (true) {
        Profile p = draw_profile(r, left_width, levee);
        if (p.size() >= 30 && p.size() <= 60)
            return p;
    }
}

// Where a cross-section lies: its left end and its direction across.
struct Frame {
    double x;
    double y;
    double z;
    double ux;
    double uy;
};

StSection placed(const Profile& profile, double kp, const Frame& f)
{
    StSection section { kp, {}, {} };
    for (const Across& a : profile)
        section.points.push_back({ f.x + a.s * f.ux, f.y + a.s * f.uy, f.z + a.z, a.name });
    return section;
}

// A point next to p, along the section and up; lengths in metres.
StPoint beside(const StPoint& p, const Frame& f, double along, double up, const QString& name = {})
{
    return { p.x + along * f.ux, p.y + along * f.uy, p.z + up, name };
}

int index_of(const StSection& section, const QString& name)
{
    for (int i = 0; i < section.points.size(); ++i) {
        if (section.points[i].name == name)
            return i;
    }
    return -1;
}

double distance(const StPoint& p, const StPoint& q)
{
    return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
}

// The area between a level and the ground below it, the ground drawn in
// the vertical plane from the first to the last point.
double area_below(const StSection& section, double level)
{
    const StPoint& first = section.points.front();
    const StPoint& last = section.points.back();
    const double length = std::hypot(last.x - first.x, last.y - first.y);
    const double ux = (last.x - first.x) / length;
    const double uy = (last.y - first.y) / length;
    double area = 0.0;
    for (int i = 0; i + 1 < section.points.size(); ++i) {
        const StPoint& p = section.points[i];
        const StPoint& q = section.points[i + 1];
        const double ds = (q.x - p.x) * ux + (q.y - p.y) * uy;
        const double dp = level - p.z;
        const double dq = level - q.z;
        if (dp >= 0 && dq >= 0)
            area += 0.5 * (dp + dq) * ds;
        else if (dp > 0)
            area += 0.5 * dp * dp / (dp - dq) * ds;
        else if (dq > 0)
            area += 0.5 * dq * dq / (dq - dp) * ds;
    }
    return area;
}

// Levels from the left bank top: in the channel, over the floodplains, over
// the levees.
constexpr double level_offsets[] = { -1.5, 0.5, 2.2 };

double area_at(const StSection& section, double offset)
{
    return area_below(section, section.points[index_of(section, rg)].z + offset);
}

// What every meshed cross-section must satisfy whatever the reach.
void expect_clean(const StSection& section)
{
    for (int i = 0; i + 1 < section.points.size(); ++i) {
        EXPECT_GE(distance(section.points[i], section.points[i + 1]), min_spacing)
            << "points " << i << " and " << i + 1 << " of " << section.points.size() << " at " << section.points[i].x
            << " " << section.points[i].y << " " << section.points[i].z;
    }
    int rgs = 0;
    int rds = 0;
    for (const StPoint& p : section.points) {
        rgs += p.name == rg;
        rds += p.name == rd;
    }
    EXPECT_EQ(rgs, 1);
    EXPECT_EQ(rds, 1);
}

void expect_same_points(const StSection& actual, const StSection& expected)
{
    ASSERT_EQ(actual.points.size(), expected.points.size());
    for (int i = 0; i < expected.points.size(); ++i) {
        SCOPED_TRACE(i);
        const StPoint& e = expected.points[i];
        expect_point(actual.points[i], e.x, e.y, e.z);
        EXPECT_EQ(actual.points[i].name, e.name);
    }
}

enum class Entry { program, library };

struct Meshing {
    double step;
    bool linear;
    const char* guide1;
    const char* guide2;
};

std::string describe(Entry entry, const Meshing& m)
{
    return std::string(entry == Entry::program ? "zuvazadaDO" : "libzezezid") + " step "
        + std::to_string(static_cast<int>(m.step)) + (m.linear ? " linear " : " cubic ") + m.guide1 + "/" + m.guide2;
}

// Every 50 to 200 m, linear and cubic, between the edges and between the banks.
QVector<Meshing> meshings()
{
    QVector<Meshing> all;
    for (double step : { 50.0, 100.0, 200.0 }) {
        for (bool linear : { true, false }) {
            all.push_back({ step, linear, "un", "np" });
            all.push_back({ step, linear, "rg", "rd" });
        }
    }
    return all;
}

class NearDuplicates : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(bind_zezezid(library, z)); }

    StReach mesh(Entry entry, const StReach& reach, const Meshing& m)
    {
        write_text(st, st_text(reach));
        QFile::remove(m_file);
        if (entry == Entry::program) {
            QProcess process;
            process.start(QStringLiteral(TAVELO_SOLVER_DIST "/zuvazadaDO"),
                { st, m_file, QString::number(m.step), QStringLiteral("1"), QStringLiteral("-1"),
                    QString::fromLatin1(m.guide1), QString::fromLatin1(m.guide2), QStringLiteral("0"),
                    QStringLiteral("3"), m.linear ? QStringLiteral("1") : QStringLiteral("0") });
            EXPECT_TRUE(process.waitForFinished(30000));
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        } else {
            // The calls of Tavelo's "mesh" script, in its order.
            z.init(st);
            z.set_bief_name("reach");
            const int sections = z.nb_sections();
            EXPECT_EQ(sections, reach.size());
            z.complete(0, " ", " ");
            z.interpolate(1, sections, m.step, m.linear, m.guide1, m.guide2);
            z.update_pk("un");
            z.output_bief(m_file.toUtf8().constData());
        }
        return read_m(m_file);
    }

    // The cross-sections as the ST file gives them to the mesher, with 4
    // decimals.
    StReach as_written(const StReach& reach)
    {
        const QString path = dir.filePath(QStringLiteral("written.ST"));
        write_text(path, st_text(reach));
        return read_m(path);
    }

    QLibrary library { QStringLiteral(TAVELO_SOLVER_DIST "/libzezezid.so") };
    Zezezid z;
    QTemporaryDir dir;
    const QString st = dir.filePath(QStringLiteral("reach.ST"));
    const QString m_file = dir.filePath(QStringLiteral("reach.M"));
};

// One surveyed shape repeated down a straight reach, as when a surveyed
// cross-section is copied: the copies' points lie at the same stations up
// to the file's rounding, and the interpolation used to give each of them
// twice, a fraction of a millimetre apart. Some copies hold near-duplicates
// of their own. The meshed cross-sections are the same shape moved along
// the reach, which gives their points and areas independently.
TEST_F(NearDuplicates, CopiedSectionsMeshIntoTheSameShapeWithoutNearDuplicates)
{
    Random random(7);
    const Profile shape = natural_profile(random, 60.0, true);
    const double kp_step = 450.0;
    const double vx = 120.37;
    const double vy = 431.93;
    const double drop = 0.52;
    const Frame start { 512.3456, 1034.789, 0.0, std::cos(-0.28), std::sin(-0.28) };
    const auto frame_at = [&](double lambda) {
        return Frame { start.x + lambda * vx, start.y + lambda * vy, -lambda * drop, start.ux, start.uy };
    };
    StReach reach;
    for (int i = 0; i < 6; ++i)
        reach.push_back(placed(shape, kp_step * i, frame_at(i)));

    // Near-duplicates closer than 1 mm, none of which may stay.
    const auto insert = [&](int section, int at, const StPoint& p) { reach[section].points.insert(at, p); };
    const auto pts = [&](int section) -> const QVector<StPoint>& { return reach[section].points; };
    insert(0, 9, beside(pts(0)[8], frame_at(0), 0.00045, 0.0));
    insert(0, 10, beside(pts(0)[8], frame_at(0), 0.0009, 0.0));
    insert(1, 5, beside(pts(1)[4], frame_at(1), 0.0003, 0.0002));
    const int rg2 = index_of(reach[2], rg);
    insert(2, rg2, beside(pts(2)[rg2], frame_at(2), -0.0004, 0.0));
    insert(3, 1, beside(pts(3)[0], frame_at(3), 0.0005, 0.0));
    const int bed3 = index_of(reach[3], rg) + 6;
    insert(3, bed3 + 1, pts(3)[bed3]);
    const int rd4 = index_of(reach[4], rd);
    insert(4, rd4 + 1, pts(4)[rd4]);
    insert(4, 3, beside(pts(4)[2], frame_at(4), 0.0, -0.0008));
    insert(5, pts(5).size() - 1, beside(pts(5).back(), frame_at(5), -0.0006, 0.0));

    const StSection model = placed(shape, 0.0, frame_at(0));
    for (Entry entry : { Entry::program, Entry::library }) {
        for (const Meshing& m : meshings()) {
            SCOPED_TRACE(describe(entry, m));
            const StReach meshed = mesh(entry, reach, m);
            const int per_gap = static_cast<int>(std::ceil(kp_step / m.step - 1e-9));
            ASSERT_EQ(meshed.size(), 5 * per_gap + 1);
            // The library measures KPs along the first points.
            const double kp_unit = entry == Entry::program ? kp_step : std::hypot(vx, vy);
            for (int j = 0; j < meshed.size(); ++j) {
                SCOPED_TRACE("cross-section " + std::to_string(j));
                const StSection& s = meshed[j];
                expect_clean(s);
                const double lambda = static_cast<double>(j) / per_gap;
                EXPECT_NEAR(s.kp, lambda * kp_unit, 1e-3);
                const StSection expected = placed(shape, s.kp, frame_at(lambda));
                ASSERT_EQ(s.points.size(), shape.size());
                for (int p = 0; p < shape.size(); ++p) {
                    SCOPED_TRACE(p);
                    EXPECT_LT(distance(s.points[p], expected.points[p]), 5e-4);
                    EXPECT_EQ(s.points[p].name, shape[p].name);
                }
                for (double offset : level_offsets)
                    EXPECT_NEAR(area_at(s, offset), area_at(model, offset), 0.02) << offset;
            }
        }
    }
}

// Cross-sections of their own shapes down a bending valley: floodplains of
// very different widths, levees on some, near-duplicates in the surveyed
// ones, and points 2.5 mm from a bank top where the neighbour's floodplain
// is ten times narrower, which the interpolation brings closer than 1 mm to
// the bank top.
struct NaturalReach {
    StReach surveyed;
    // The surveyed cross-sections without their near-duplicates.
    StReach merged;
};

NaturalReach natural_reach()
{
    Random random(2024);
    const double kps[] = { 0.0, 380.0, 910.0, 1240.0, 1800.0 };
    const double left_widths[] = { 70.0, 8.0, 85.0, 12.0, 60.0 };
    const bool levees[] = { false, true, false, true, true };
    NaturalReach reach;
    double x = 20345.678;
    double y = 61234.567;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            const double heading = 1.2 + 0.15 * (i - 0.5);
            x += (kps[i] - kps[i - 1]) * std::cos(heading);
            y += (kps[i] - kps[i - 1]) * std::sin(heading);
        }
        const double heading = 1.2 + 0.15 * i;
        const double ux = std::sin(heading);
        const double uy = -std::cos(heading);
        const double off = left_widths[i] + 12.0;
        const Frame frame { x - off * ux, y - off * uy, -0.001 * kps[i], ux, uy };
        StSection section = placed(natural_profile(random, left_widths[i], levees[i]), kps[i], frame);
        section.name = QStringLiteral("P%1").arg(i + 1);
        if (left_widths[i] > 50.0) {
            const int bank = index_of(section, rg);
            section.points.insert(bank, beside(section.points[bank], frame, -0.0025, 0.0));
        }
        StSection surveyed = section;
        auto& p = surveyed.points;
        switch (i) {
        case 0:
            p.insert(6, beside(p[5], frame, 0.0004, 0.0003));
            p.insert(1, beside(p[0], frame, 0.0002, -0.0005));
            break;
        case 1: {
            const int bank = index_of(surveyed, rd);
            p.insert(bank + 1, beside(p[bank], frame, 0.0006, 0.0));
            p.insert(bank, beside(p[bank], frame, -0.0007, 0.0));
            break;
        }
        case 2: {
            const int bed = index_of(surveyed, rg) + 8;
            p.insert(bed + 1, p[bed]);
            p.insert(bed + 2, beside(p[bed], frame, 0.0, 0.0009));
            break;
        }
        case 3: {
            const int bank = index_of(surveyed, rg);
            p.insert(bank + 1, p[bank]);
            p.insert(p.size() - 1, beside(p.back(), frame, -0.0003, 0.0));
            break;
        }
        default: {
            const int bed = index_of(surveyed, rd) - 3;
            p.insert(bed + 1, beside(p[bed], frame, 0.0, 0.0006));
            break;
        }
        }
        reach.surveyed.push_back(surveyed);
        reach.merged.push_back(section);
    }
    return reach;
}

TEST_F(NearDuplicates, NaturalSectionsMeshWithoutNearDuplicatesAndKeepTheirShape)
{
    const NaturalReach reach = natural_reach();
    const StReach surveyed = as_written(reach.surveyed);
    for (const StSection& s : reach.surveyed) {
        EXPECT_GE(s.points.size(), 30);
        EXPECT_LE(s.points.size(), 62);
    }
    for (const Meshing& m : meshings()) {
        SCOPED_TRACE(describe(Entry::program, m));
        const StReach meshed = mesh(Entry::program, reach.surveyed, m);
        // Both entry points give the same cross-sections.
        const StReach from_library = mesh(Entry::library, reach.surveyed, m);
        ASSERT_EQ(from_library.size(), meshed.size());
        for (int j = 0; j < meshed.size(); ++j) {
            SCOPED_TRACE("library, cross-section " + std::to_string(j));
            expect_same_points(from_library[j], meshed[j]);
        }

        int original = 0;
        for (int j = 0; j < meshed.size(); ++j) {
            SCOPED_TRACE("cross-section " + std::to_string(j) + " KP " + std::to_string(meshed[j].kp));
            const StSection& s = meshed[j];
            expect_clean(s);
            if (original < reach.surveyed.size() && std::abs(s.kp - reach.surveyed[original].kp) < 1e-6) {
                // A surveyed cross-section loses its near-duplicates only.
                expect_same_points(s, reach.merged[original]);
                for (double offset : level_offsets)
                    EXPECT_NEAR(area_at(s, offset), area_at(surveyed[original], offset), 1e-3) << offset;
                ++original;
                continue;
            }
            // An interpolated one lies between its neighbours.
            ASSERT_GT(original, 0);
            const StSection& up = reach.surveyed[original - 1];
            const StSection& down = reach.surveyed[original];
            for (double offset : level_offsets) {
                const double low = std::min(area_at(up, offset), area_at(down, offset));
                const double high = std::max(area_at(up, offset), area_at(down, offset));
                const double area = area_at(s, offset);
                EXPECT_GT(area, 0.9 * low) << offset;
                EXPECT_LT(area, 1.1 * high) << offset;
            }
        }
        EXPECT_EQ(original, reach.surveyed.size());
    }
}

// A point of each neighbour at one station, 0.6 mm apart along the
// section, makes one point of every interpolated cross-section: the blend of
// the two, not one of them with its partner's station on the other side.
TEST_F(NearDuplicates, PointsOfBothNeighboursAtOneStationMakeOnePoint)
{
    const StSection a { 0.0, QStringLiteral("A"),
        { { 0, 0, 105, {} }, { 6.3, 0, 102.1, {} }, { 10, 0, 100, rg }, { 14.2, 0, 98.7, {} }, { 20, 0, 100, rd },
            { 26.1, 0, 101.9, {} }, { 30, 0, 105, {} } } };
    StSection b = translated(a, 500.0, 3.0, 500.0, -1.0);
    b.points[1].x += 0.0006;
    b.points[3].x -= 0.0006;
    b.points[5].z += 0.0006;
    for (Entry entry : { Entry::program, Entry::library }) {
        const Meshing m { 100.0, true, "un", "np" };
        SCOPED_TRACE(describe(entry, m));
        const StReach meshed = mesh(entry, { a, b }, m);
        ASSERT_EQ(meshed.size(), 6);
        for (int j = 0; j < 6; ++j) {
            SCOPED_TRACE(j);
            ASSERT_EQ(meshed[j].points.size(), a.points.size());
            for (int p = 0; p < a.points.size(); ++p) {
                const StPoint expected = lerp(a.points[p], b.points[p], j / 5.0);
                expect_point(meshed[j].points[p], expected.x, expected.y, expected.z);
                EXPECT_EQ(meshed[j].points[p].name, a.points[p].name);
            }
        }
    }
}

// The rules of merging, on surveyed cross-sections the step leaves alone.
TEST_F(NearDuplicates, MergingKeepsNamedPointsAndEdges)
{
    const auto e0 = StPoint { 0, 0, 105, {} };
    const auto e1 = StPoint { 30, 0, 105, {} };
    const auto at = [](double x, double y, double z, const char* name = "") {
        return StPoint { x, y, z, QString::fromLatin1(name) };
    };
    const struct {
        const char* what;
        QVector<StPoint> points;
        QVector<int> kept;
    } cases[] = {
        { "an unnamed point gives way to the one before it", { e0, at(10, 0, 100), at(10.0004, 0, 100.0003), e1 },
            { 0, 1, 3 } },
        { "of a run 0.6 mm apart every other point stays",
            { e0, at(10, 0, 100), at(10.0006, 0, 100), at(10.0012, 0, 100), at(10.0018, 0, 100), e1 }, { 0, 1, 3, 5 } },
        { "the named point stays, whichever side the unnamed one is on",
            { e0, at(9.9995, 0, 100), at(10, 0, 100, "rg"), at(10.0007, 0, 100), e1 }, { 0, 2, 4 } },
        { "distances are in 3-D",
            { e0, at(10, 0, 100), at(10.0006, 0.0006, 100.0006), at(20, 0, 100), at(20.0005, 0.0005, 100.0005), e1 },
            { 0, 1, 2, 3, 5 } },
        { "points 1.1 mm apart stay", { e0, at(10, 0, 100), at(10.0011, 0, 100), e1 }, { 0, 1, 2, 3 } },
        { "two names both stay", { e0, at(10, 0, 100, "rg"), at(10.0005, 0, 100, "b1"), e1 }, { 0, 1, 2, 3 } },
        { "one name at two places both stay", { e0, at(20, 0, 100, "rd"), at(20.0005, 0, 100, "rd"), e1 },
            { 0, 1, 2, 3 } },
        { "an exact duplicate of a named point is one point", { e0, at(20, 0, 100, "rd"), at(20, 0, 100, "rd"), e1 },
            { 0, 2, 3 } },
        { "the edges stay", { e0, at(0.0005, 0, 105), at(0, 0, 105), at(10, 0, 100), at(29.9995, 0, 105), e1 },
            { 0, 3, 5 } },
        { "an edge and a named point both stay", { e0, at(0.0005, 0, 105, "rg"), at(10, 0, 100), e1 }, { 0, 1, 2, 3 } },
        { "a named edge and its exact duplicate are one point",
            { at(0, 0, 105, "g1"), at(0, 0, 105, "g1"), at(10, 0, 100), e1 }, { 0, 2, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StSection section { 0.0, QStringLiteral("P1"), c.points };
        StSection expected = section;
        expected.points.clear();
        for (int k : c.kept)
            expected.points.push_back(c.points[k]);
        const StReach reach { section, translated(section, 1000.0, 0.0, 1000.0, -1.0) };
        const StReach merged { expected, translated(expected, 1000.0, 0.0, 1000.0, -1.0) };
        for (Entry entry : { Entry::program, Entry::library }) {
            const Meshing m { 2000.0, true, "un", "np" };
            SCOPED_TRACE(describe(entry, m));
            const StReach meshed = mesh(entry, reach, m);
            ASSERT_EQ(meshed.size(), 2);
            for (int j = 0; j < 2; ++j)
                expect_same_points(meshed[j], merged[j]);
        }
    }
}

} // namespace
