#include "core/model/study/StudyFixtures.h"
#include "support/OrvaExportStudies.h"
#include "support/RunTavelo.h"

#include <QTemporaryDir>
#include <functional>
#include <set>
#include <gtest/gtest.h>

using namespace orva_studies;

namespace {

TEST(ExportScript, WritesTheCompleteInputSetOfAStudyFile)
{
    QTemporaryDir home;
    const QString study_file = home.filePath(QStringLiteral("rivers/full.tavelo"));
    QDir().mkpath(QFileInfo(study_file).absolutePath());
    {
        auto study = full();
        study->set_filename(study_file);
        ASSERT_TRUE(study->save());
    }
    const TaveloRun run
        = run_tavelo(home.path(), { QStringLiteral("export"), QStringLiteral("default-orva"), study_file });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // The reopened study exports what was built, a solid condition's grain
    // sizes included.
    expect_same_files(home.filePath(QStringLiteral("rivers/_TAVELO_/full_case/default-orva")), fixture(QStringLiteral("full")));
}

// The full study, computed quasi-steady; without its structures when asked.
QString save_full_study(const QTemporaryDir& home, bool structures)
{
    const QString study_file = home.filePath(QStringLiteral("full.tavelo"));
    auto study = full();
    study->river()
        ->get_params(QStringLiteral("orva8"))
        ->set_value(QStringLiteral("all_command_line_arguments"), QStringLiteral("--steady"));
    if (!structures) {
        std::set<int> all;
        for (int i = 0; i < study->river()->hydraulic_structures()->len(); ++i)
            all.insert(i);
        study->river()->hydraulic_structures()->delete_i(all);
    }
    study->set_filename(study_file);
    EXPECT_TRUE(study->save());
    return study_file;
}

// The stand-in solver reads every file of the export and computes. The
// study's geometry is made to exercise the export, not to carry a flood (a
// section a hundred thousand kilometres wide): it is computed quasi-steady.
// Its structures hold every type with the editor's defaults, which the
// solver refuses (a crest at 1 m under a bed at 98.5 m, a Borda loss beside
// other records, a user-defined law, structures on a reach of a single
// section): they are left out here.
TEST(ExportScript, TheRunScriptSolvesTheExportedStudy)
{
    QTemporaryDir home;
    const QString study_file = save_full_study(home, false);
    const TaveloRun run
        = run_tavelo(home.path(), { QStringLiteral("run"), QStringLiteral("default-orva"), study_file });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QDir dir(home.filePath(QStringLiteral("_TAVELO_/full_case/default-orva")));
    QFile errors(dir.filePath(QStringLiteral("full_case.ERR")));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    EXPECT_EQ(errors.readAll(), QByteArray());
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("full_case.BIN"))).size(), 0);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("full_case.GRA"))).size(), 0);
}

// With them, the run stops at the first structure the solver cannot compute,
// naming it with the file and the line.
TEST(ExportScript, TheRunScriptStopsAtAStructureTheSolverCannotCompute)
{
    QTemporaryDir home;
    const QString study_file = save_full_study(home, true);
    const TaveloRun run
        = run_tavelo(home.path(), { QStringLiteral("run"), QStringLiteral("default-orva"), study_file });
    EXPECT_EQ(run.status, 4) << run.err.toStdString();
    QFile errors(home.filePath(QStringLiteral("_TAVELO_/full_case/default-orva/full_case.ERR")));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    const QByteArray text = errors.readAll();
    EXPECT_TRUE(text.contains("file 'full_case.SIN', line 3: structure S13 (D)")) << text.toStdString();
}

// A damaged series cell (what a hand or another program may leave in the
// file) stops the export of either script with its status and names where
// it is, instead of running on a 0.0 row.
TEST(ExportScript, ASeriesCellThatIsNoNumberFailsTheExportNamingItsRow)
{
    using Expected = std::function<QString(const River&)>;
    const struct {
        const char* table;
        const char* set; // a hostile file need not declare NOT NULL
        const char* where;
        Expected message;
    } cases[] = {
        { "boundary_condition_data", "data1 = 'ten'", "bc = 0 AND ind = 1",
            [](const River& r) {
                const auto bc = r.boundary_condition()->get(QStringLiteral("liquid"), 0);
                return QStringLiteral("Boundary condition '%1': row 2 has no number in column '%2'")
                    .arg(bc->name(), bc->header()[1]);
            } },
        { "boundary_condition_data", "data0 = NULL", "bc = 2 AND ind = 0",
            [](const River& r) {
                const auto bc = r.boundary_condition()->get(QStringLiteral("liquid"), 2);
                return QStringLiteral("Boundary condition '%1': row 1 has no number in column '%2'")
                    .arg(bc->name(), bc->header()[0]);
            } },
        { "lateral_contribution_data", "data1 = x'3231'", "lc = 0 AND ind = 1",
            [](const River& r) {
                const auto lc = r.lateral_contribution()->get(QStringLiteral("liquid"), 0);
                return QStringLiteral("Lateral contribution '%1': row 2 has no number in column '%2'")
                    .arg(lc->name(), lc->header()[1]);
            } },
        { "sedimentary_layer_layer", "d50 = 'fine'", "sl = (SELECT min(sl) FROM sedimentary_layer_layer) AND ind = 1",
            [](const River& r) {
                return QStringLiteral("Sediment layers '%1': row 2 has no number in column 'd50'")
                    .arg(r.sediment_layers()->sediment_layers().front()->name());
            } },
        // The set of a point, not of a whole cross-section.
        { "sedimentary_layer_layer", "critical_constraint = NULL",
            "sl = (SELECT max(sl) FROM sedimentary_layer_layer) AND ind = 0",
            [](const River& r) {
                return QStringLiteral("Sediment layers '%1': row 1 has no number in column 'critical constraint'")
                    .arg(r.sediment_layers()->sediment_layers().back()->name());
            } },
        { "initial_conditions", "discharge = 'much'", "ind = 1",
            [](const River& r) {
                return QStringLiteral("Initial conditions of reach '%1': row 2 has no number in column 'discharge'")
                    .arg(r.edges().back()->name());
            } },
    };
    for (const auto& c : cases) {
        for (const char* script : { "export", "run" }) {
            const std::string what = std::string(script) + ": " + c.table + " " + c.set;
            QTemporaryDir home;
            const QString study_file = home.filePath(QStringLiteral("full.tavelo"));
            {
                auto study = full();
                study->set_filename(study_file);
                ASSERT_TRUE(study->save());
            }
            {
                RawFile raw(study_file);
                raw.run("PRAGMA writable_schema = ON");
                raw.execute_all(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') "
                                               "WHERE name = ?"),
                    { QLatin1String(c.table) });
            }
            {
                RawFile raw(study_file);
                ASSERT_TRUE(
                    raw.execute_all(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                        .arg(QLatin1String(c.table), QLatin1String(c.set), QLatin1String(c.where))))
                    << what;
                ASSERT_EQ(raw.execute(QStringLiteral("SELECT changes()"))->at(0).toInt(), 1) << what;
            }
            const QString expected = c.message(*Study::open(study_file)->river());
            const TaveloRun run
                = run_tavelo(home.path(), { QString::fromLatin1(script), QStringLiteral("default-orva"), study_file });
            EXPECT_EQ(run.status, 3) << what << "\n" << run.err.toStdString();
            const QStringList errors = messages(run, QStringLiteral("ERROR"));
            EXPECT_TRUE(errors.filter(expected).size() == 1) << what << "\n"
                                                             << expected.toStdString() << "\n"
                                                             << errors.join('\n').toStdString();
            EXPECT_TRUE(errors.contains(QStringLiteral("Export failed"))) << what;
        }
    }
}

}
