/*
 * Checks that meshing a reach through an external mesher program gives the expected
 * cross-sections, and that a mesher which fails or has nothing to do leaves the reach unchanged.
 * Two tests run the built mesher and check the interpolated geometry. Others replace it with a
 * small shell script that records what it received or fails in a chosen way. The meshing works in
 * the reach it is given, so the tests take their reference values from the surveyed sections or
 * from lists saved beforehand. Directory, command and errors are read back from the captured log.
 */
#include "MeshingFixtures.h"
#include "core/meshing/MeshingWithOrvaZuvazadaDO.h"
#include "core/tools/Exceptions.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// A trapezoidal channel surveyed across at plan ordinate y.
std::vector<P> trapezoid(double y, double x0 = 0.0, double z0 = 0.0)
{
    // The bed is 10 wide at z0 and the banks rise 10 above it, 20 apart: with the defaults, x runs
    // 0, 5, 15, 20 and z runs 10, 0, 0, 10.
    return { { x0, y, z0 + 10 }, { x0 + 5, y, z0 }, { x0 + 15, y, z0 }, { x0 + 20, y, z0 + 10 } };
}

// The directory the mesher ran in, as the meshing logged it.
QString temp_dir_of(const QString& log)
{
    // The first matching DEBUG line wins. 11 is the length of "temp file: ", so what remains is
    // the bare path.
    for (const QString& message : logged(log, QStringLiteral("DEBUG")))
        if (message.startsWith(QStringLiteral("temp file: ")))
            return message.mid(11);
    // An empty result means that no directory was logged; callers must not build a path from it.
    return QString();
}

TEST(MeshingProgram, IdenticalSectionsAreCopiedAtEveryStep)
{
    // Between two identical sections both interpolation modes must give the same result, so one
    // set of expectations serves both.
    for (const bool linear : { true, false }) {
        SCOPED_TRACE(linear ? "linear" : "spline");
        auto status = std::make_shared<SavedStatus>();
        const auto up = named_section("up", 0.0, trapezoid(0.0), status);
        const auto down = named_section("down", 1000.0, trapezoid(1000.0), status);
        const ReachPtr reach = reach_of({ up, down }, status);
        MeshingOptions options;
        // From 0 to 1000 by 100 makes 10 intervals: 9 new sections between the 2 surveyed ones, 11
        // in all.
        options.step = 100.0;
        // The limits are section numbers counted from 1, both included, unlike the indexes given
        // to profile().
        options.limites = { 1, 2 };
        options.linear = linear;

        const ReachPtr meshed = MeshingWithOrvaZuvazadaDO(built_mesher).meshing(reach, options);

        // Compares pointers: the meshing must fill the reach it was given and hand it back, not
        // build another one.
        ASSERT_EQ(meshed, reach);
        ASSERT_EQ(reach->number_profiles(), 11);
        EXPECT_EQ(reach->profile(0)->name(), QStringLiteral("up"));
        EXPECT_EQ(reach->profile(10)->name(), QStringLiteral("down"));
        for (int i = 0; i < 11; ++i) {
            const ProfileXYZ& p = *reach->profile(i);
            EXPECT_EQ(p.num(), i + 1);
            EXPECT_NEAR(p.kp(), 100.0 * i, 1e-6);
            ASSERT_EQ(p.number_points(), 4) << "cross-section " << i;
            for (int k = 0; k < 4; ++k) {
                // x and z are equal at both ends, so every step repeats them. Only y moves, from 0
                // to 1000 in pace with kp, which makes it 100 * i.
                EXPECT_NEAR(p.point(k)->x(), up->point(k)->x(), 1e-4);
                EXPECT_NEAR(p.point(k)->y(), 100.0 * i, 1e-4);
                EXPECT_NEAR(p.point(k)->z(), up->point(k)->z(), 1e-4);
            }
        }
    }
}

TEST(MeshingProgram, GuideLinesStayStraightInLinearMode)
{
    auto status = std::make_shared<SavedStatus>();
    const auto a = named_section(
        "a", 0.0, { { 0, 0, 10 }, { 4, 0, 2, "rg" }, { 6, 0, 0 }, { 10, 0, 2, "rd" }, { 14, 0, 10 } }, status);
    // This section has more points than the other, and not in the same places: two instead of one
    // between rg and rd, and one instead of none beyond rd. The mesher therefore has to add points
    // stretch by stretch before it can join the sections.
    const auto b = named_section("b", 400.0,
        { { 20, 400, 9 }, { 23, 400, 1, "rg" }, { 25, 400, -0.5 }, { 26, 400, -1 }, { 28, 400, 1, "rd" },
            { 32, 400, 1.5 }, { 34, 400, 9 } },
        status);
    const ReachPtr reach = reach_of({ a, b }, status);
    MeshingOptions options;
    options.step = 100.0;
    options.limites = { 1, 2 };
    options.linear = true;

    MeshingWithOrvaZuvazadaDO(built_mesher).meshing(reach, options);

    ASSERT_EQ(reach->number_profiles(), 5);
    const auto on_line = [&](const ProfileXYZ& p, const PointXYZ& from, const PointXYZ& to, const PointXYZ& point) {
        // The share of the way from a to b. At kp 100, t is 0.25, so rg is expected at x = 4 +
        // 0.25 * 19 = 8.75 and z = 2 - 0.25 = 1.75.
        const double t = p.kp() / 400.0;
        EXPECT_NEAR(point.x(), from.x() + t * (to.x() - from.x()), 1e-3) << p.kp();
        EXPECT_NEAR(point.y(), from.y() + t * (to.y() - from.y()), 1e-3) << p.kp();
        EXPECT_NEAR(point.z(), from.z() + t * (to.z() - from.z()), 1e-3) << p.kp();
    };
    // The first interpolated section sets the count that the others must match. It needs at least
    // 7 points, as many as the richer surveyed section.
    const int points = reach->profile(1)->number_points();
    EXPECT_GE(points, 7);
    // Indexes 0 and 4 are the surveyed ends; only the three sections between them are
    // interpolated.
    for (int i = 1; i < 4; ++i) {
        const ProfileXYZ& p = *reach->profile(i);
        EXPECT_NEAR(p.kp(), 100.0 * i, 1e-6);
        EXPECT_EQ(p.number_points(), points) << "every stretch resampled alike";
        for (const char* name : { "rg", "rd" }) {
            SCOPED_TRACE(name);
            const QString n = QString::fromLatin1(name);
            EXPECT_EQ(p.names().count(n), 1);
            on_line(p, *a->get_point_by_name(n), *b->get_point_by_name(n), *p.get_point_by_name(n));
        }
        // The outer ends carry no name, yet they must follow straight lines just as the named
        // points do.
        on_line(p, *a->points().front(), *b->points().front(), *p.points().front());
        on_line(p, *a->points().back(), *b->points().back(), *p.points().back());
    }
    const auto lines = reach->compute_guidelines();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->first, (Reach::GuideNames { QStringLiteral("rd"), QStringLiteral("rg") }));
}

TEST(MeshingProgram, NothingToMeshStartsNoMesher)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    // The stub's only effect is to create the marker file, so the file's absence proves that no
    // process was started.
    MeshingWithOrvaZuvazadaDO tool(stub_mesher(dir, QStringLiteral("touch '%1'").arg(marker)));
    auto status = std::make_shared<SavedStatus>();
    const auto empty = std::make_shared<Reach>(status);
    // Saved after the reach is built, so that any change made by the meshing would show in
    // is_saved() below.
    status->save();

    ReachPtr result;
    const QString log = log_of([&] {
        result = tool.meshing(empty);
        EXPECT_EQ(tool.meshing(nullptr), nullptr);
    });

    EXPECT_EQ(result, empty);
    EXPECT_EQ(empty->number_profiles(), 0);
    EXPECT_TRUE(status->is_saved());
    EXPECT_FALSE(QFileInfo::exists(marker));
    // The command line is logged at INFO before a run, so an empty list means that no command was
    // announced either.
    EXPECT_TRUE(logged(log, QStringLiteral("INFO")).isEmpty()) << log.toStdString();
}

TEST(MeshingProgram, MesherGetsTheDialogDefaultsAndTheMesherLayout)
{
    QTemporaryDir dir;
    const QString seen = dir.filePath(QStringLiteral("seen"));
    // The script notes its working directory and its arguments, one per line, and copies the ST
    // file given as its first argument. The copy is needed because the original disappears with
    // the temporary directory.
    const QString mesher = stub_mesher(
        dir, QStringLiteral("pwd > '%1.cwd'; printf '%s\\n' \"$@\" > '%1.args'; cp \"$1\" '%1.ST'").arg(seen));
    auto status = std::make_shared<SavedStatus>();
    const ReachPtr reach = reach_of(
        { named_section("a", 0.0, trapezoid(0.0), status), named_section("b", 100.0, trapezoid(100.0), status),
            named_section("c", 200.0, trapezoid(200.0), status) },
        status);
    const auto before = reach->profiles();
    MeshingOptions options;
    // Only the limits are set, to cover all three sections; the other expected arguments have to
    // come without being set here.
    options.limites = { 1, reach->number_profiles() };

    const QString log = log_of([&] { MeshingWithOrvaZuvazadaDO(mesher).meshing(reach, options); });

    const QString cwd = read_all(seen + QStringLiteral(".cwd")).trimmed();
    ASSERT_FALSE(cwd.isEmpty()) << log.toStdString();
    EXPECT_EQ(cwd, temp_dir_of(log));
    EXPECT_FALSE(QDir(cwd).exists()) << "the temporary directory outlives the meshing";
    // The ST input and the M output come first, then the step and the limits 1 and 3. The order
    // matters because the mesher reads them by position.
    const QStringList expected = { cwd + QStringLiteral("/meshing.ST"), cwd + QStringLiteral("/meshing.M"),
        QStringLiteral("50.0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("un"), QStringLiteral("np"),
        QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0") };
    EXPECT_EQ(read_all(seen + QStringLiteral(".args")).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    EXPECT_TRUE(logged(log, QStringLiteral("INFO"))
                    .contains(QStringLiteral("! ") + mesher + QLatin1Char(' ') + expected.join(QLatin1Char(' '))))
        << log.toStdString();
    EXPECT_TRUE(logged(log, QStringLiteral("DEBUG")).contains(QStringLiteral("meshing: Export ST to ") + expected[0]));

    // Each section takes 6 lines: a header, 4 points and a closing line of 999.999. Three sections
    // make 18, and the split adds an empty string after the last newline, hence 19.
    const QStringList lines = read_all(seen + QStringLiteral(".ST")).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3 * 6 + 1);
    EXPECT_EQ(lines.last(), QString()) << "every line ends with a newline";
    for (int s = 0; s < 3; ++s) {
        // The section number is right-aligned on 6 columns and starts at 0 here, while the limits
        // on the command line start at 1. The fourth number is the count of points.
        EXPECT_TRUE(lines[s * 6].startsWith(QStringLiteral("%1     0     0     4 ").arg(s, 6)))
            << lines[s * 6].toStdString();
        EXPECT_EQ(lines[s * 6 + 5], QStringLiteral("    999.9990     999.9990     999.9990"));
    }
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('*')));
    EXPECT_EQ(reach->profiles(), before) << "a mesher that writes no M file changes nothing";
}

TEST(MeshingProgram, FailuresLeaveTheReachAsItWas)
{
    QTemporaryDir dir;
    // Only the slow case shortens limit_ms, the time allowed to the mesher; its 500 ms appear as
    // 0.5 s in the expected message.
    const struct {
        const char* what;
        std::optional<QString> body; // none: no mesher at all
        QString error; // "%1" stands for the M file
        QString output; // the mesher's standard output, logged for debugging
        int limit_ms;
    } cases[] = {
        { "missing mesher", std::nullopt, QStringLiteral("meshing: Meshed geometry file %1 do not exists"), QString(),
            30000 },
        { "no M file", QStringLiteral("exit 0"), QStringLiteral("meshing: Meshed geometry file %1 do not exists"),
            QString(), 30000 },
        { "failed", QStringLiteral("echo working; echo 'bad step' >&2; exit 3"), QStringLiteral("ZuvazadaDO error: 3"),
            QStringLiteral("working"), 30000 },
        { "crashed", QStringLiteral("kill -KILL $$"), QStringLiteral("ZuvazadaDO error: crashed"), QString(), 30000 },
        { "too slow", QStringLiteral("exec sleep 20"),
            QStringLiteral("ZuvazadaDO error: no result after 0.5 s, stopped"), QString(), 500 },
        { "empty M file", QStringLiteral(": > \"$2\""),
            QStringLiteral("meshing: Meshed geometry file %1 holds no cross-section, geometry kept"), QString(),
            30000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each stub overwrites the previous one at the same path. The case without a body points
        // to a file that is never created.
        const QString mesher = c.body ? stub_mesher(dir, *c.body) : dir.filePath(QStringLiteral("none"));
        auto status = std::make_shared<SavedStatus>();
        const ReachPtr reach = reach_of(
            { named_section("a", 0.0, trapezoid(0.0), status), named_section("b", 100.0, trapezoid(100.0), status) },
            status);
        // Copies of the section and point lists, so that a replaced, added or removed element
        // shows in the comparison afterwards.
        const auto before = reach->profiles();
        const auto points = reach->profile(0)->points();

        QElapsedTimer clock;
        clock.start();
        const QString log
            = log_of([&] { EXPECT_EQ(MeshingWithOrvaZuvazadaDO(mesher, c.limit_ms).meshing(reach), reach); });
        // The slow stub sleeps for 20 s, so finishing within 10 s shows that the limit stopped it.
        // Its exec makes sleep take the place of the shell, so stopping the process ends the sleep
        // itself.
        EXPECT_LT(clock.elapsed(), 10000);

        EXPECT_EQ(reach->profiles(), before);
        EXPECT_EQ(reach->profile(0)->points(), points);
        EXPECT_EQ(reach->profile(1)->num(), 2);
        // The directory has to be logged and removed in every case, even when the mesher cannot
        // start.
        const QString temp = temp_dir_of(log);
        ASSERT_FALSE(temp.isEmpty());
        EXPECT_FALSE(QDir(temp).exists());
        const QStringList errors = logged(log, QStringLiteral("ERROR"));
        // Only messages with a placeholder go through arg(), which would warn about a missing
        // marker on the others.
        const QString error
            = c.error.contains(QStringLiteral("%1")) ? c.error.arg(temp + QStringLiteral("/meshing.M")) : c.error;
        EXPECT_TRUE(errors.contains(error)) << log.toStdString();
        // Only the "failed" case has output. Its standard error must reach the ERROR level and its
        // standard output the DEBUG level.
        if (!c.output.isEmpty()) {
            EXPECT_TRUE(errors.contains(QStringLiteral("bad step")));
            EXPECT_TRUE(logged(log, QStringLiteral("DEBUG")).contains(c.output));
            // Searches the raw log, since logged() strips the colour codes checked here.
            EXPECT_TRUE(
                log.contains(logger_color_red() + QStringLiteral("ZuvazadaDO error: 3") + logger_color_reset()));
        }
    }
}

// The base class can be instantiated, so a tool that does not override meshing() is only noticed
// at run time, by this exception.
TEST(MeshingProgram, TheBaseToolMeshesNothing)
{
    auto status = std::make_shared<SavedStatus>();
    const ReachPtr reach = reach_of({ named_section("a", 0.0, trapezoid(0.0), status) }, status);
    AMeshingTool tool;
    EXPECT_THROW(tool.meshing(reach), NotImplementedMethodeError);
}

}
