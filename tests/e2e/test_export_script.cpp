#include "support/OrvaExportStudies.h"
#include "support/RunTavelo.h"

#include <QTemporaryDir>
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

    // Grain sizes of a solid condition are not kept in the study file: the
    // reopened study has the defaults.
    QTemporaryDir expected;
    for (const auto& [name, bytes] : files_of(fixture(QStringLiteral("full")))) {
        const QString path = expected.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes).replace("$xx2 1e-05 2.5 default\n", "$xx2 0.002 1.0 default\n"));
    }
    expect_same_files(home.filePath(QStringLiteral("rivers/_TAVELO_/full_case/default-orva")), expected.path());
}

// The stand-in solver reads every file of the export and computes.
TEST(ExportScript, TheRunScriptSolvesTheExportedStudy)
{
    QTemporaryDir home;
    const QString study_file = home.filePath(QStringLiteral("full.tavelo"));
    {
        auto study = full();
        study->river()
            ->get_params(QStringLiteral("orva8"))
            ->set_value(QStringLiteral("all_command_line_arguments"), QString());
        study->set_filename(study_file);
        ASSERT_TRUE(study->save());
    }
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

}
