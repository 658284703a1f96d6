// The mesher program as Tavelo runs it: an ST file in, an M file out.
#include "StFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <sys/stat.h>

namespace {

// Exit status and error text of one mesher process. The tests expect 0 for success and 1 or 2 for
// a refusal; -1000 stands for a process that did not end normally.
struct MesherRun {
    int status = -1;
    QString err;
};

// The eight arguments after the two file names, kept as text because they go onto the command line
// unchanged. The defaults mesh the whole reach with straight interpolation, in steps of 100
// measured along the KP.
struct Options {
    QString step = QStringLiteral("100.0");
    // Cross-sections are counted from 1. A limit of -1 leaves its side open: with -1 for both,
    // LimitsBoundTheMeshedRange gets new sections over the whole reach.
    QString first = QStringLiteral("1");
    QString last = QStringLiteral("-1");
    // The pair un and np needs no points of those names: the plan-step cases measure it along the
    // first and last points of the sections. A name such as zz that no point carries is refused.
    QString guide1 = QStringLiteral("un");
    QString guide2 = QStringLiteral("np");
    // With 0 the step is measured along the KP, with 1 along the guide lines in plan.
    QString lplan = QStringLiteral("0");
    // Picks the plan length when lplan is 1: 1 takes the first guide line, 2 the second, 3 the
    // mean of both.
    QString lm = QStringLiteral("3");
    // 1 joins the sections by straight lines, 0 by a cubic that also takes the neighbouring
    // sections into account.
    QString linear = QStringLiteral("1");
};

class ZuvazadaDO : public ::testing::Test {
protected:
    MesherRun run(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(TAVELO_SOLVER_DIST "/zuvazadaDO"), arguments);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns a MesherRun.
        EXPECT_TRUE(process.waitForFinished(30000));
        // An exit code means nothing after a crash, so -1000 takes its place and matches none of
        // the statuses the tests expect.
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1000,
            QString::fromUtf8(process.readAllStandardError()) };
    }

    MesherRun mesh(const Options& o)
    {
        // The order is that of the mesher's command line. BadArgumentsAreRefused counts these
        // positions from 1, so the step is argument 3.
        return run({ st, m, o.step, o.first, o.last, o.guide1, o.guide2, o.lplan, o.lm, o.linear });
    }

    // Writes the reach, meshes it and reads the result back. A failed run is recorded but does not
    // end the test here, so callers check the number of sections with ASSERT before they index
    // into the returned reach.
    StReach mesh_reach(const StReach& reach, const Options& options)
    {
        write_text(st, st_text(reach));
        const MesherRun result = mesh(options);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        return read_m(m);
    }

    // Must stay above the two paths: members are initialised in order of declaration, and both
    // paths are built from it. GoogleTest makes a new fixture for each test, so no test sees the
    // files of another.
    QTemporaryDir dir;
    const QString st = dir.filePath(QStringLiteral("meshing.ST"));
    const QString m = dir.filePath(QStringLiteral("meshing.M"));
};

TEST_F(ZuvazadaDO, IdenticalTrapezoidsGiveLinearlyPlacedCopies)
{
    const StSection a = trapezoid();
    // 1000 m of KP at the default step of 100 makes ten intervals, hence eleven sections. At j =
    // 5, t is 0.5 and each point has moved by half the shift: 100 in x, 500 in y and -1 in z.
    StSection b = translated(a, 1000.0, 200.0, 1000.0, -2.0);
    b.name = QStringLiteral("P2");
    // Between two cross-sections the cubic has no neighbour to bend it.
    for (const QString& linear : { QStringLiteral("1"), QStringLiteral("0") }) {
        SCOPED_TRACE(linear.toStdString());
        Options options;
        options.linear = linear;
        const StReach meshed = mesh_reach({ a, b }, options);
        ASSERT_EQ(meshed.size(), 11);
        EXPECT_EQ(meshed.front().name, QStringLiteral("P1"));
        EXPECT_EQ(meshed.back().name, QStringLiteral("P2"));
        for (int j = 0; j < 11; ++j) {
            SCOPED_TRACE(j);
            const double t = j / 10.0;
            const StSection& s = meshed[j];
            EXPECT_NEAR(s.kp, 100.0 * j, 1e-6);
            // Only the two surveyed sections carry a name; the nine between them must come out
            // without one.
            if (j > 0 && j < 10) {
                EXPECT_TRUE(s.name.isEmpty());
            }
            // The loop below indexes four points, so a wrong count has to stop the test here.
            ASSERT_EQ(s.points.size(), 4);
            for (int p = 0; p < 4; ++p) {
                const StPoint& original = a.points[p];
                expect_point(s.points[p], original.x + 200.0 * t, original.y + 1000.0 * t, original.z - 2.0 * t);
                EXPECT_EQ(s.points[p].name, original.name);
            }
        }
    }
}

TEST_F(ZuvazadaDO, WritesTheStLayoutTaveloReads)
{
    StSection b = translated(trapezoid(), 100.0, 0.0, 100.0, 0.0);
    b.name = QStringLiteral("P2");
    Options options;
    options.step = QStringLiteral("50.0");
    mesh_reach({ trapezoid(), b }, options);
    const QStringList lines = read_text(m).split(QLatin1Char('\n'));
    // Each section takes six lines: a header, four points and an end line. The split adds an empty
    // piece after the last line break, which gives 3 * 6 + 1 = 19.
    ASSERT_EQ(lines.size(), 3 * 6 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("     0     0     0     4     0.000000 P1"));
    EXPECT_EQ(lines[1], QStringLiteral("0.0000       0.0000       105.0000        "));
    EXPECT_EQ(lines[2], QStringLiteral("10.0000      0.0000       100.0000     rg "));
    EXPECT_EQ(lines[5], QStringLiteral("    999.9990     999.9990     999.9990"));
    // Sections are numbered from 0 in the output, and a header without a name still ends in the
    // blank that would precede it.
    EXPECT_EQ(lines[6], QStringLiteral("     1     0     0     4    50.000000 "));
    EXPECT_EQ(lines[8], QStringLiteral("10.0000      50.0000      100.0000     rg "));
    EXPECT_EQ(lines[12], QStringLiteral("     2     0     0     4   100.000000 P2"));
    EXPECT_EQ(lines[18], QString());
}

TEST_F(ZuvazadaDO, DifferentPointCountsFollowStraightGuideLines)
{
    const StReach reach = banks_reach();
    const StSection& a = reach[0];
    const StSection& b = reach[1];
    const StReach meshed = mesh_reach(reach, Options());
    ASSERT_EQ(meshed.size(), 6);
    // The sections run from KP 0 to 500, so section j lies at the fraction j / 5 of the way. The
    // surveyed ones, at 0 and 5, are checked after the loop.
    for (int j = 1; j < 5; ++j) {
        SCOPED_TRACE(j);
        const StSection& s = meshed[j];
        const double t = j / 5.0;
        EXPECT_NEAR(s.kp, 100.0 * j, 1e-6);
        for (const QString& name : { QStringLiteral("rg"), QStringLiteral("rd") }) {
            const StPoint* point = named(s, name);
            // The pointer is dereferenced below, so a lost bank point has to end the test first.
            ASSERT_NE(point, nullptr) << name.toStdString();
            const StPoint expected = lerp(*named(a, name), *named(b, name), t);
            expect_point(*point, expected.x, expected.y, expected.z);
        }
        // The outermost points have to follow straight lines too, although they are not looked up
        // by name.
        const StPoint first = lerp(a.points.front(), b.points.front(), t);
        const StPoint last = lerp(a.points.back(), b.points.back(), t);
        expect_point(s.points.front(), first.x, first.y, first.z);
        expect_point(s.points.back(), last.x, last.y, last.z);
        // Every stretch holds at least the points of its denser side.
        ASSERT_GE(s.points.size(), b.points.size());
        // The strict comparisons leave out rg and rd themselves, so the count is of further points
        // on the bed between them.
        int between_banks = 0;
        for (const StPoint& p : s.points) {
            if (p.x > named(s, QStringLiteral("rg"))->x && p.x < named(s, QStringLiteral("rd"))->x)
                ++between_banks;
        }
        EXPECT_GE(between_banks, 2);
    }
    // Surveyed sections keep their own number of points, even where the sections between them get
    // more.
    EXPECT_EQ(meshed[0].points.size(), a.points.size());
    EXPECT_EQ(meshed[5].points.size(), b.points.size());
}

TEST_F(ZuvazadaDO, SplineBendsWithTheNeighbouringSections)
{
    // Every point runs on a parabola x = x0 + kp^2 / 1000, which the cubic
    // through four cross-sections follows on the middle stretch. The outer
    // sections have points of their own on the left bank, the middle ones a
    // bed point, so the slopes come from points matched along guide lines.
    StSection middle = trapezoid();
    middle.points.insert(2, { 15, 0, 100, {} });
    StSection outer = trapezoid();
    // Inserting twice at index 1 puts the later point first, so x runs 0, 4, 7, 10. Both points
    // lie on the straight bank from 105 down to 100 (at x = 4, 105 - 0.5 * 4 = 103), so the shape
    // stays the same and only the point count changes.
    outer.points.insert(1, { 7, 0, 101.5, {} });
    outer.points.insert(1, { 4, 0, 103, {} });
    // The x shifts are kp^2 / 1000 at the four KPs: 0, 10, 40 and 90.
    const StReach reach { translated(outer, 0.0, 0.0, 0.0, 0.0), translated(middle, 100.0, 10.0, 100.0, 0.0),
        translated(middle, 200.0, 40.0, 200.0, 0.0), translated(outer, 300.0, 90.0, 300.0, 0.0) };
    // At KP 150 the parabola gives a shift of 22.5, the straight line between 10 and 40 gives 25.
    // The gap of 2.5 tells the two modes apart.
    const struct {
        const char* linear;
        double shift;
    } cases[] = { { "0", 150.0 * 150.0 / 1000.0 }, { "1", (10.0 + 40.0) / 2.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linear);
        Options options;
        options.step = QStringLiteral("50");
        options.linear = QString::fromLatin1(c.linear);
        const StReach meshed = mesh_reach(reach, options);
        // 300 m in steps of 50 gives seven sections; index 3 is KP 150, halfway along the middle
        // stretch.
        ASSERT_EQ(meshed.size(), 7);
        ASSERT_NEAR(meshed[3].kp, 150.0, 1e-6);
        // Both sections next to KP 150 have five points. The additional bank points of the outer
        // sections may affect the slopes, but must not turn up as points here.
        ASSERT_EQ(meshed[3].points.size(), middle.points.size());
        for (int p = 0; p < middle.points.size(); ++p) {
            const StPoint& original = middle.points[p];
            expect_point(meshed[3].points[p], original.x + c.shift, 150.0, original.z);
            EXPECT_EQ(meshed[3].points[p].name, original.name);
        }
    }
}

TEST_F(ZuvazadaDO, PlanStepFollowsTheChosenGuideLines)
{
    // A bend: the left bank runs 800 m in plan, the right bank 1200 m, while
    // the KPs are 100 m apart.
    StSection upstream = trapezoid();
    StSection downstream { 100.0, QStringLiteral("P2"),
        { { 0, 800, 105, {} }, { 10, 900, 100, QStringLiteral("rg") }, { 20, 1100, 100, QStringLiteral("rd") },
            { 30, 1200, 105, {} } } };
    // The section count is the measured length divided by the step of 100, plus one. Along the KP
    // that is 100 m and 2 sections; in plan 800 m gives 9, 1200 m gives 13 and the mean of 1000 m
    // gives 11. The line through rg is 900 m long and gives 10.
    const struct {
        const char* lplan;
        const char* lm;
        const char* guide1;
        const char* guide2;
        int sections;
    } cases[] = {
        { "0", "3", "un", "np", 2 },
        { "1", "1", "un", "np", 9 },
        { "1", "2", "un", "np", 13 },
        { "1", "3", "un", "np", 11 },
        { "1", "1", "rg", "rd", 10 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lplan) + c.lm + c.guide1);
        Options options;
        options.lplan = QString::fromLatin1(c.lplan);
        options.lm = QString::fromLatin1(c.lm);
        options.guide1 = QString::fromLatin1(c.guide1);
        options.guide2 = QString::fromLatin1(c.guide2);
        const StReach meshed = mesh_reach({ upstream, downstream }, options);
        ASSERT_EQ(meshed.size(), c.sections);
        // The plan length sets only the number of sections; the KPs still divide the 100 m evenly.
        // With nine sections the first new one lies at 100 / 8 = 12.5.
        EXPECT_NEAR(meshed[1].kp, 100.0 / (c.sections - 1), 1e-6);
    }
}

TEST_F(ZuvazadaDO, LimitsBoundTheMeshedRange)
{
    StReach reach;
    for (double kp : { 0.0, 100.0, 200.0 })
        reach.push_back(translated(trapezoid(), kp, 0.0, kp, -kp / 100.0));
    // Sections outside the limits are passed on as they are: limits 2 and 3 keep KP 0 and 100 and
    // fill only the stretch from 100 to 200. Equal limits enclose no stretch, so just the three
    // surveyed sections come out.
    const struct {
        const char* first;
        const char* last;
        QVector<double> kps;
    } cases[] = {
        { "2", "3", { 0, 100, 125, 150, 175, 200 } },
        { "1", "2", { 0, 25, 50, 75, 100, 200 } },
        { "-1", "-1", { 0, 25, 50, 75, 100, 125, 150, 175, 200 } },
        { "2", "2", { 0, 100, 200 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "-" + c.last);
        Options options;
        options.step = QStringLiteral("25");
        options.first = QString::fromLatin1(c.first);
        options.last = QString::fromLatin1(c.last);
        const StReach meshed = mesh_reach(reach, options);
        ASSERT_EQ(meshed.size(), c.kps.size());
        for (int i = 0; i < meshed.size(); ++i) {
            EXPECT_NEAR(meshed[i].kp, c.kps[i], 1e-6) << i;
            // Point 1 is rg. The bed falls 1 m per 100 m in both stretches, so one formula covers
            // surveyed and new sections: at KP 125, z is 100 - 1.25 = 98.75.
            expect_point(meshed[i].points[1], 10.0, c.kps[i], 100.0 - c.kps[i] / 100.0);
        }
    }
}

TEST_F(ZuvazadaDO, ReadsCommentsTabsCrlfAndShortHeaders)
{
    // A header of 5 fields has no name; of a name with blanks only the first
    // word counts.
    write_text(st,
        QStringLiteral("# surveyed 2024\r\n"
                       "* by hand\r\n"
                       "1\t0\t0\t3\t0.0\r\n"
                       "0\t0\t105\r\n"
                       "10\t0\t100\trg\r\n"
                       "20 0 105\r\n"
                       "999.999 999.999 999.999\r\n"
                       "\r\n"
                       "2 0 0 3 100.0 P2 upstream of the weir\r\n"
                       "0 100 104\r\n"
                       "10 100 99 rg\r\n"
                       "20 100 104\r\n"
                       "999.999 999.999 999.999 end\r\n"));
    Options options;
    options.step = QStringLiteral("50");
    const MesherRun result = mesh(options);
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const StReach meshed = read_m(m);
    ASSERT_EQ(meshed.size(), 3);
    EXPECT_EQ(meshed[0].name, QString());
    EXPECT_EQ(meshed[2].name, QStringLiteral("P2"));
    ASSERT_EQ(meshed[1].points.size(), 3);
    // Halfway between the two rg points, z is (100 + 99) / 2 = 99.5.
    expect_point(meshed[1].points[1], 10.0, 50.0, 99.5);
    EXPECT_EQ(meshed[1].points[1].name, QStringLiteral("rg"));
}

TEST_F(ZuvazadaDO, BadArgumentsAreRefused)
{
    // Each case spoils one argument (numbered from 1) of a valid command line.
    const struct {
        int argument;
        const char* value;
        int status;
        const char* message;
    } cases[] = {
        { 3, "abc", 1, "step: 'abc' is not a number" },
        { 3, "nan", 1, "step: 'nan' is not a number" },
        { 3, "0", 2, "step must be a positive number" },
        { 3, "-5", 2, "step must be a positive number" },
        { 3, "1e-300", 2, "the step 1e-300 asks for more than 10000000 points" },
        { 4, "one", 1, "first cross-section: 'one' is not an integer" },
        { 4, "0", 2, "must lie between 1 and 2" },
        { 5, "3", 2, "must lie between 1 and 2" },
        { 4, "3", 2, "must lie between 1 and 2" },
        { 6, "zz", 2, "guide line 'zz' is missing in cross-section 1 (KP 0.000)" },
        { 8, "2", 1, "lplan: '2' is neither 0 nor 1" },
        { 9, "4", 2, "guide-line mode must be 1, 2 or 3" },
        { 10, "yes", 1, "linear: 'yes' is neither 0 nor 1" },
    };
    write_text(st, st_text({ trapezoid(), translated(trapezoid(), 1000.0, 0, 1000, 0) }));
    const Options o;
    const QStringList valid { st, m, o.step, o.first, o.last, o.guide1, o.guide2, o.lplan, o.lm, o.linear };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts from a fresh copy, so the spoiled argument of one does not carry over
        // to the next.
        QStringList arguments = valid;
        arguments[c.argument - 1] = QString::fromLatin1(c.value);
        const MesherRun result = run(arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.err.contains(QLatin1String(c.message))) << result.err.toStdString();
        // The usage text belongs to status 1 alone; with status 2 it must be absent.
        EXPECT_EQ(result.err.contains(QLatin1String("Usage: zuvazadaDO")), c.status == 1);
        // The cases share one directory, so an M file created by one of them would also fail those
        // after it.
        EXPECT_FALSE(QFileInfo::exists(m));
    }

    QStringList reversed = valid;
    // 2 and 1 both lie within the allowed range; only their order is wrong.
    reversed[3] = QStringLiteral("2");
    reversed[4] = QStringLiteral("1");
    EXPECT_TRUE(run(reversed).err.contains(QLatin1String("comes after the last one")));
    const MesherRun short_of_arguments = run({ st, m, QStringLiteral("50.0") });
    EXPECT_EQ(short_of_arguments.status, 1);
    EXPECT_TRUE(short_of_arguments.err.contains(
        QLatin1String("10 arguments expected, 3 given\nUsage: zuvazadaDO <ST_FILE> <M_FILE>")))
        << short_of_arguments.err.toStdString();
}

TEST_F(ZuvazadaDO, BadStFilesAreRefused)
{
    const QString good = st_text({ trapezoid(), translated(trapezoid(), 1000.0, 0, 1000, 0) });
    const StSection lonely { 500.0, QStringLiteral("P3"), { { 0, 500, 100, {} } } };
    // Faults in the text are reported with file name and line. A section that reads well but
    // cannot be meshed, like the one with a single point, is reported by its number and KP.
    const struct {
        QString text;
        const char* message;
    } cases[] = {
        { QString(), "holds no cross-section" },
        { QStringLiteral("# only a comment\n"), "holds no cross-section" },
        { QStringLiteral("0 0 0 1 abc P1\n1 2 3\n999.999 999.999 999.999\n"),
            "meshing.ST:1: KP 'abc' is not a number" },
        { QStringLiteral("0 0 0\n"), "meshing.ST:1: a cross-section header" },
        { QStringLiteral("0 0 0 1 0.0 P1\n1 x 3\n999.999 999.999 999.999\n"), "meshing.ST:2: y 'x' is not a number" },
        { QStringLiteral("0 0 0 1 0.0 P1\n1 2 1e308\n999.999 999.999 999.999\n"),
            "meshing.ST:2: z '1e308' is out of range" },
        { QStringLiteral("0 0 0 1 0.0 P1\n1 2 3 left bank\n999.999 999.999 999.999\n"),
            "meshing.ST:2: a point (x y z" },
        { good + QStringLiteral("     2     0     0     1  2000.000000 P3\n1 2 3\n"),
            "meshing.ST:13: the cross-section has no end line" },
        { st_text({ trapezoid(), lonely }), "cross-section 2 (KP 500.000) has fewer than 2 points" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        write_text(st, c.text);
        const MesherRun result = mesh(Options());
        // Bad file content gives status 2, also where a number cannot be read, which on the
        // command line would be status 1.
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.contains(QLatin1String(c.message))) << result.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(m));
    }

    // With the file removed, the same path leads to the error on opening instead of one on
    // content.
    QFile::remove(st);
    const MesherRun missing = mesh(Options());
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains(QLatin1String("cannot open the geometry file"))) << missing.err.toStdString();
}

// Only a regular file is read: a device never ends, a FIFO would wait for a
// writer, a directory is no file.
TEST_F(ZuvazadaDO, AnStPathThatIsNoFileIsRefusedAtOnce)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.ST"));
    // Nothing here opens the FIFO for writing, so a mesher that opened it for blocking reads would
    // hang until the time limit in run.
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const struct {
        QString path;
        const char* what;
    } cases[]
        = { { QStringLiteral("/dev/zero"), "a character device" }, { fifo, "a FIFO" }, { dir.path(), "a directory" } };
    const Options o;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MesherRun result
            = run({ c.path, m, o.step, o.first, o.last, o.guide1, o.guide2, o.lplan, o.lm, o.linear });
        EXPECT_EQ(result.status, 2);
        // Both values go into one call of arg, which fills %1 and %2 in a single pass, so a
        // percent sign in the path is not taken for a place marker.
        const QString message
            = QStringLiteral("the geometry file '%1' is %2, not a regular file").arg(c.path, QLatin1String(c.what));
        EXPECT_TRUE(result.err.contains(message)) << result.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(m));
    }
}

TEST_F(ZuvazadaDO, UnwritableMFileIsReported)
{
    write_text(st, st_text({ trapezoid(), translated(trapezoid(), 1000.0, 0, 1000, 0) }));
    // The ST file is valid and the directory is never made, so the run can fail only when it comes
    // to the output.
    const QString m_in_missing_dir = dir.filePath(QStringLiteral("missing/meshing.M"));
    const Options o;
    const MesherRun result
        = run({ st, m_in_missing_dir, o.step, o.first, o.last, o.guide1, o.guide2, o.lplan, o.lm, o.linear });
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains(QLatin1String("cannot create the meshed geometry file")))
        << result.err.toStdString();
}

} // namespace
