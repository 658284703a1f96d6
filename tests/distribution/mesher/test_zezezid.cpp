// The mesher library as the "mesh" script binds it: by name, through C.
#include "StFixture.h"
#include "ZezezidBinding.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Collects what the library writes on the process's standard error.
class StderrCapture {
public:
    // Works on descriptor 2 rather than on a stream object, so output from the loaded library is
    // caught whichever way it writes to standard error.
    StderrCapture()
    {
        // Text buffered before the capture must leave for the old target first, or it would end up
        // in the file.
        std::fflush(stderr);
        // The temporary file has no descriptor until it is opened, so this must come before
        // handle().
        _file.open();
        // dup2 closes the old descriptor 2, so this duplicate is the only way back to it.
        _saved = dup(2);
        dup2(_file.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    // Ends the capture: whatever is written afterwards goes to the real standard error again. A
    // second call returns the same text.
    QString text()
    {
        restore();
        // The redirected descriptor shares its offset with the file, which stands at the end after
        // the writes.
        _file.seek(0);
        return QString::fromUtf8(_file.readAll());
    }

private:
    void restore()
    {
        // A negative value means already restored, so the destructor does nothing after text().
        if (_saved < 0)
            return;
        std::fflush(stderr);
        dup2(_saved, 2);
        close(_saved);
        _saved = -1;
    }
    QTemporaryFile _file;
    int _saved = -1;
};

// The loaded reach is held by the library, not by the fixture: no call passes a handle to it. Each
// test therefore loads its own reach first, while the directory is new for each test.
class ZezezidLibrary : public ::testing::Test {
protected:
    // A fatal assertion inside a helper only leaves that helper; the wrapper makes SetUp fail too,
    // so no test body runs with unbound functions.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(bind_zezezid(library, z)); }

    // Overwrites the same file at each call and does not check that the library accepted it; tests
    // that depend on this check the section count.
    QString load(const StReach& reach)
    {
        const QString path = dir.filePath(QStringLiteral("reach.ST"));
        write_text(path, st_text(reach));
        z.init(path);
        return path;
    }

    StReach output()
    {
        const QString path = dir.filePath(QStringLiteral("reach.M"));
        // Without this, a call that writes nothing would let the result of an earlier one be read
        // as its own.
        QFile::remove(path);
        z.output_bief(path.toUtf8().constData());
        return read_m(path);
    }

    QLibrary library { QStringLiteral(TAVELO_SOLVER_DIST "/libzezezid.so") };
    Zezezid z;
    QTemporaryDir dir;
};

TEST_F(ZezezidLibrary, ScriptSequenceMeshesAndMeasuresAlongTheGuideLine)
{
    const StSection a = trapezoid();
    const StReach reach { a, translated(a, 1000.0, 200.0, 1000.0, -2.0) };
    load(reach);
    z.set_bief_name("reach");
    const int ns = z.nb_sections();
    ASSERT_EQ(ns, 2);
    EXPECT_EQ(z.nb_points(1), 4);
    z.complete(0, " ", " ");
    z.interpolate(1, ns, 100.0);
    ASSERT_EQ(z.nb_sections(), 11);
    z.update_pk("un");

    const StReach meshed = output();
    ASSERT_EQ(meshed.size(), 11);
    // The guide line runs 1019.80 m in plan, so sections stand 101.98 m apart, not 100. Counting
    // the 2 m drop as well would add about 0.0002 m per interval, more than the tolerance below
    // allows.
    const double plan_step = std::hypot(200.0, 1000.0) / 10.0;
    for (int j = 0; j < 11; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(meshed[j].kp, j * plan_step, 1e-5);
        ASSERT_EQ(meshed[j].points.size(), 4);
        const StPoint expected = lerp(reach[0].points[1], reach[1].points[1], j / 10.0);
        expect_point(*named(meshed[j], QStringLiteral("rg")), expected.x, expected.y, expected.z);
    }
}

TEST_F(ZezezidLibrary, KpsFollowTheChosenGuideLineInTheReachDirection)
{
    // KPs that decrease downstream keep decreasing, measured along rd.
    StSection upstream = trapezoid();
    upstream.kp = 5000.0;
    StSection downstream { 4000.0, QStringLiteral("P2"),
        { { 0, 800, 105, {} }, { 10, 900, 100, QStringLiteral("rg") }, { 20, 1100, 100, QStringLiteral("rd") },
            { 30, 1200, 105, {} } } };
    load({ upstream, downstream });
    z.update_pk("rd");
    const StReach measured = output();
    ASSERT_EQ(measured.size(), 2);
    EXPECT_NEAR(measured[0].kp, 5000.0, 1e-6);
    // The file's own KP of 4000 is replaced: the first section keeps 5000 and the second is set
    // 1100 m from it, giving 3900.
    EXPECT_NEAR(measured[1].kp, 5000.0 - 1100.0, 1e-6);
}

TEST_F(ZezezidLibrary, CompletionAddsPointsOnTheSectionsOwnSegments)
{
    const StSection a = trapezoid();
    load({ a, translated(a, 100.0, 0.0, 100.0, 0.0) });
    z.complete(9, "g1", "d1");
    EXPECT_EQ(z.nb_points(1), 9);
    EXPECT_EQ(z.nb_points(2), 9);
    const StReach completed = output();
    ASSERT_EQ(completed.size(), 2);
    const StSection& s = completed[0];
    ASSERT_EQ(s.points.size(), 9);
    EXPECT_EQ(s.points.front().name, QStringLiteral("g1"));
    EXPECT_EQ(s.points.back().name, QStringLiteral("d1"));
    // The original points stay, in order; each added one lies on the
    // original segment it was put in.
    int next = 0;
    // Here next is the index of the original point still to be met. A point that matches it moves
    // the index on; one that doesn't must be an added point between the originals next - 1 and
    // next.
    for (const StPoint& p : s.points) {
        // The clamp keeps the index valid once the last original has been met. A further point
        // would then have the same original at both ends, and the division by zero gives a t that
        // fails the bounds below.
        const StPoint& original = a.points[std::min(next, a.points.size() - 1)];
        if (std::abs(p.x - original.x) < 1e-9 && std::abs(p.z - original.z) < 1e-9) {
            ++next;
            continue;
        }
        // The section must begin with an original point, otherwise there is no segment start to
        // read.
        ASSERT_GT(next, 0);
        const StPoint& from = a.points[next - 1];
        const double t = (p.x - from.x) / (original.x - from.x);
        EXPECT_GT(t, 0.0);
        EXPECT_LT(t, 1.0);
        EXPECT_NEAR(p.z, from.z + t * (original.z - from.z), coordinate_tolerance);
        EXPECT_TRUE(p.name.isEmpty());
    }
    EXPECT_EQ(next, a.points.size());
    // Five new points by length: two on each 11.2 m bank, one on the 10 m bed.
    EXPECT_EQ(s.points[3].name, QStringLiteral("rg"));
    // Index 0 is the first original, 1 and 2 are added, 3 is rg, 4 is added, 5 is rd, 6 and 7 are
    // added and 8 is the last original.
    EXPECT_EQ(s.points[5].name, QStringLiteral("rd"));
}

TEST_F(ZezezidLibrary, BadFilesLeaveNoReachAndSayWhy)
{
    const QString missing = dir.filePath(QStringLiteral("missing.ST"));
    const QString broken = dir.filePath(QStringLiteral("broken.ST"));
    write_text(broken, QStringLiteral("0 0 0 1 0.0 P1\n1 2 zz\n999.999 999.999 999.999\n"));
    // Inside the host program a FIFO would block it and a device fill its memory.
    const QString fifo = dir.filePath(QStringLiteral("fifo.ST"));
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        { missing, "cannot open the geometry file" },
        { broken, "broken.ST:2: z 'zz' is not a number" },
        { fifo, "fifo.ST' is a FIFO, not a regular file" },
        { QStringLiteral("/dev/zero"), "the geometry file '/dev/zero' is a character device, not a regular file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A sound reach goes in first, so the count of 0 after the bad file shows that the old
        // reach was dropped.
        load({ trapezoid(), translated(trapezoid(), 100.0, 0, 100, 0) });
        ASSERT_EQ(z.nb_sections(), 2);
        StderrCapture capture;
        z.init(c.path);
        EXPECT_EQ(z.nb_sections(), 0);
        EXPECT_EQ(z.nb_points(1), -1);
        // What the script calls next must fail cleanly too.
        z.set_bief_name("reach");
        z.complete(0, " ", " ");
        z.interpolate(1, 0, 50.0);
        z.update_pk("un");
        const QString m = dir.filePath(QStringLiteral("reach.M"));
        z.output_bief(m.toUtf8().constData());
        EXPECT_FALSE(QFileInfo::exists(m));
        const QString err = capture.text();
        EXPECT_TRUE(err.contains(QLatin1String(c.message))) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String("c_output_bief: no geometry loaded"))) << err.toStdString();
    }
}

TEST_F(ZezezidLibrary, BadArgumentsLeaveTheReachUnchanged)
{
    const StReach reach { trapezoid(), translated(trapezoid(), 1000.0, 0, 1000, 0) };
    load(reach);
    StderrCapture capture;
    z.interpolate(1, 2, 0.0);
    z.interpolate(2, 1, 100.0);
    z.interpolate(1, 3, 100.0);
    z.update_pk("zz");
    z.complete(20'000'000, " ", " ");
    // Sections are numbered from 1, so with two loaded, 3 and 0 lie just outside either end.
    EXPECT_EQ(z.nb_points(3), -1);
    EXPECT_EQ(z.nb_points(0), -1);
    EXPECT_EQ(z.nb_sections(), 2);
    EXPECT_EQ(z.nb_points(1), 4);
    // Null addresses are refused, not followed.
    z.init_bief_from_geo_file(nullptr, nullptr, nullptr);
    z.get_nb_sections(nullptr);
    z.get_nb_points_section(nullptr, nullptr);
    z.interpolate_profils_pas_transversal(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const QString err = capture.text();
    for (const char* message : { "c_interpolate_profils_pas_transversal: the step must be a "
                                 "positive number",
             "comes after the last one", "must lie between 1 and 2",
             "c_update_pk: guide line 'zz' is missing in cross-section 1",
             "c_st_to_m_compl: 20000000 points per cross-section",
             "c_get_nb_points_section: no cross-section 3 in a reach of 2",
             "c_init_bief_from_geo_file: no file name given", "c_get_nb_sections: no address for the count given" }) {
        EXPECT_TRUE(err.contains(QLatin1String(message))) << message << "\n" << err.toStdString();
    }

    // The null file name dropped the reach; the failed calls on a loaded
    // reach leave its KPs and points as they were.
    EXPECT_EQ(z.nb_sections(), 0);
    load(reach);
    z.interpolate(1, 2, 0.0);
    z.update_pk("zz");
    const StReach unchanged = output();
    ASSERT_EQ(unchanged.size(), 2);
    EXPECT_NEAR(unchanged[1].kp, 1000.0, 1e-6);
    EXPECT_EQ(unchanged[1].points.size(), 4);
}

} // namespace
