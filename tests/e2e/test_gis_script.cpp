/*
 * Runs the gis command of the built program on a saved study and checks what it leaves on disk.
 * The fixture saves the study and writes a result file by hand into the working directory beside
 * it, so no solver has to run. Each test then starts the program through the fixture's helper and
 * looks at its exit status and messages. Where output is expected, the separate ogrinfo tool opens
 * it, so the layers are judged by another reader than the code that wrote them. That tool has to
 * be installed on the machine.
 */
#include "core/results/ResultFixtures.h"
#include "support/RunTavelo.h"

#include "core/model/study/Study.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What Debian's GDAL tools say of a file: the layer list, or a layer's
// summary with its reference system.
QString ogrinfo(const QStringList& args)
{
    // Failure comes back as text, not as an assertion: the callers search the returned string for
    // a line and print it when the line is missing, so the reason shows up in the test output. The
    // error string covers the case where the program could not be started at all and standard
    // error is empty.
    QProcess process;
    process.start(QStringLiteral("ogrinfo"), QStringList { QStringLiteral("-ro"), QStringLiteral("-so") } + args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("ogrinfo failed: ") + QString::fromUtf8(process.readAllStandardError())
            + process.errorString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A study "My study" in a folder and a file whose names hold blanks and
// quotes, beside its working directory for "default-orva": one reach
// "Upper reach" of two cross-sections at real plan coordinates, Z and Q at
// 0 and 3600 s.
class GisScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Blanks and both kinds of quotes would break a path pasted unescaped into a shell command
        // or an SQL string, so each test that uses this folder also checks the quoting.
        folder = dir.filePath(QStringLiteral("my 'GIS' \"maps\""));
        ASSERT_TRUE(QDir().mkpath(folder));
        study_path = folder + QStringLiteral("/my river's \"study\".tavelo");
        auto study = Study::new_(QStringLiteral("My study"), QString());
        River& river = *study->river();
        auto reach = river.add_edge(river.add_node(), river.add_node());
        reach->set(QStringLiteral("name"), QStringLiteral("Upper reach"));
        // Both sections are the same V: banks at 10, bottom at 0, 20 wide in x. They lie at y 5000
        // and 5100, which agrees with their kp of 0 and 100. The outer points carry the names rg
        // and rd.
        for (int i = 0; i < 2; ++i) {
            ProfileXYZPtr p = reach->reach()->insert(i);
            p->set_kp(100.0 * i);
            const QString y = QString::number(5000 + 100 * i);
            p->import_points({ { "1000", y, "10", "rg" }, { "1010", y, "0" }, { "1020", y, "10", "rd" } });
        }
        study->set_filename(study_path);
        ASSERT_TRUE(study->save());

        // The folder and the file must be named after the study with its blank turned into an
        // underscore, My_study, or the command finds no results.
        const QString work = folder + QStringLiteral("/_TAVELO_/My_study/default-orva");
        ASSERT_TRUE(QDir().mkpath(work));
        RecordFile bin = result_header({ { 1, 2 } });
        // The levels, 3.5 to 6.0, stay between the bottom at 0 and the banks at 10, so both
        // sections are wet at both times.
        bin.record(bin_values(0.0, 'Z', { 4.0f, 3.5f })).record(bin_values(0.0, 'Q', { 1.0f, 1.0f }));
        bin.record(bin_values(3600.0, 'Z', { 5.0f, 6.0f })).record(bin_values(3600.0, 'Q', { 2.0f, 2.5f }));
        bin.write(work + QStringLiteral("/My_study.BIN"));
    }

    TaveloRun gis(const QStringList& args) { return run_tavelo(home.path(), QStringList { "gis" } + args); }

    QTemporaryDir home;
    QTemporaryDir dir;
    QString folder;
    QString study_path;
};

TEST_F(GisScript, WritesAGeoPackageOfTheStudyAndItsResultsInTheGivenSystem)
{
    const QString out = folder + QStringLiteral("/river \"map\".gpkg");
    const TaveloRun run = gis(
        { QStringLiteral("default-orva"), study_path, out, QStringLiteral("--crs"), QStringLiteral("EPSG:2154") });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(messages(run).contains(QStringLiteral("GIS file written: ") + out)) << run.err.toStdString();

    const QString layers = ogrinfo({ out });
    // The leading numbers are the positions ogrinfo gives the layers, so this checks their order
    // as well as their names and geometry types.
    for (const char* line : { "1: cross_sections (3D Line String)", "2: thalweg (3D Line String)",
             "3: guide_lines (3D Line String)", "4: flood_extent (Polygon)", "5: wet_width (3D Point)" })
        EXPECT_TRUE(layers.contains(QLatin1String(line))) << line << "\n" << layers.toStdString();
    const QString sections = ogrinfo({ out, QStringLiteral("cross_sections") });
    for (const char* line : { "Feature Count: 2", "ID[\"EPSG\",2154]", "max_water_level: Real", "max_discharge: Real" })
        EXPECT_TRUE(sections.contains(QLatin1String(line))) << line << "\n" << sections.toStdString();
    // Four is two cross-sections times the two recorded times.
    EXPECT_TRUE(ogrinfo({ out, QStringLiteral("wet_width") }).contains(QStringLiteral("Feature Count: 4")));
}

TEST_F(GisScript, AStudyNeverRunGivesGeoJsonFilesOfItsGeometryAndSaysSo)
{
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("other study.tavelo"));
    // Copying just the study file leaves the _TAVELO_ folder behind, so the copy has no results
    // beside it. That is a message here, not a failure: the status stays 0.
    ASSERT_TRUE(QFile::copy(study_path, moved));
    const QString out = elsewhere.filePath(QStringLiteral("map.geojson"));
    const TaveloRun run = gis({ QStringLiteral("default-orva"), moved, out });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString work = elsewhere.filePath(QStringLiteral("_TAVELO_/My_study/default-orva"));
    EXPECT_TRUE(
        messages(run).contains(QStringLiteral("No results read in %1: the layers show the geometry only").arg(work)))
        << run.err.toStdString();
    // The GeoJSON output is split by layer, with the layer name put before the extension:
    // map.geojson becomes map_thalweg.geojson, and so on.
    for (const char* layer : { "cross_sections", "thalweg", "guide_lines" }) {
        const QString file = elsewhere.filePath(QStringLiteral("map_%1.geojson").arg(QLatin1String(layer)));
        EXPECT_TRUE(messages(run).contains(QStringLiteral("GIS file written: ") + file)) << layer;
        const QString info = ogrinfo({ file });
        EXPECT_TRUE(info.contains(QStringLiteral("1: %1").arg(QLatin1String(layer)))) << info.toStdString();
    }
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("map_flood_extent.geojson"))));
}

TEST_F(GisScript, StatusesOfTheFailures)
{
    struct Case {
        const char* what;
        QStringList args;
        int status;
    };
    const QString out = dir.filePath(QStringLiteral("map.gpkg"));
    // The statuses tell the stages apart: 1 for the arguments, 2 for the solver, 3 for opening the
    // study, 4 for writing the output. A reference system that is not known counts as a failure of
    // the writing stage.
    const std::vector<Case> cases = {
        { "missing output", { QStringLiteral("default-orva"), study_path }, 1 },
        { "--crs without a system", { QStringLiteral("default-orva"), study_path, out, QStringLiteral("--crs") }, 1 },
        { "unknown solver", { QStringLiteral("nope"), study_path, out }, 2 },
        { "study that does not open", { QStringLiteral("default-orva"), dir.filePath("none.tavelo"), out }, 3 },
        { "folder that does not exist", { QStringLiteral("default-orva"), study_path, dir.filePath("no/map.gpkg") },
            4 },
        { "unknown system",
            { QStringLiteral("default-orva"), study_path, out, QStringLiteral("--crs"), QStringLiteral("nowhere") },
            4 },
    };
    for (const Case& c : cases) {
        const TaveloRun run = gis(c.args);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err.toStdString();
        EXPECT_TRUE(messages(run).contains(QStringLiteral("Usage : ") + QStringLiteral(TAVELO_EXE)
            + QStringLiteral(" gis <SOLVER> <STUDY> <OUTPUT_FILE> [--crs <CRS>]")))
            << c.what;
    }
    // Several cases name this path, among them the one with the bad system, which has a valid
    // study and a writable folder; it must not leave a partial file either.
    EXPECT_FALSE(QFileInfo::exists(out));
    // The case is run again to compare the whole list of errors, which proves that the reason is
    // given once and with nothing beside it.
    const TaveloRun run = gis({ QStringLiteral("default-orva"), study_path, dir.filePath("no/map.gpkg") });
    EXPECT_EQ(messages(run, QStringLiteral("ERROR")),
        QStringList { QStringLiteral("Cannot write '%1': No such file or directory").arg(dir.filePath("no/map.gpkg")) })
        << run.err.toStdString();
}

}
