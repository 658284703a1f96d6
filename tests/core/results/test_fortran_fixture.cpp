/*
 * Runs a separately built Fortran program, then reads the two files it wrote through Orva8 and
 * compares the values with the formulas expected here. The program must end first, since the
 * reader looks for its files by name in the temporary directory. The study has to match in name,
 * reach sizes and sediment, or the reader would look for other files, place values elsewhere or
 * leave the GRA file out.
 */
#include "ReadFixture.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace results;

// The files of tests/fixtures/fortran/write_results.f90, compiled with
// gfortran by the build.
TEST(OrvaReaders, ReadTheRecordsOfARealFortranRunTime)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("my_study.BIN"));
    const QString gra = dir.filePath(QStringLiteral("my_study.GRA"));
    QProcess writer;
    writer.start(QStringLiteral(TAVELO_FORTRAN_WRITER), { bin, gra });
    ASSERT_TRUE(writer.waitForFinished(30000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();

    auto study = study_with({ 10, 15 }, true);
    Orva8 orva(QStringLiteral("default-orva"));
    const ResultsPtr res = orva.results(*study, dir.path());

    EXPECT_EQ(std::get<QString>(res->get(QStringLiteral("solver_version"))), QStringLiteral("Orva8 (81)"));
    EXPECT_EQ(res->times(QStringLiteral("timestamps")), (std::set<double> { 0.0, 3600.5 }));
    ASSERT_EQ(res->river().len(), 2);
    for (int k = 1; k <= 2; ++k) {
        const double time = k == 1 ? 0.0 : 3600.5;
        for (int g = 0; g < 25; ++g) {
            // g counts through both reaches, so g = 12 is profile 2 of the second reach; at k = 1
            // its Z is 100 + 6.5 + 1 = 107.5, which a float holds exactly.
            const ProfilePtr& p = g < 10 ? res->river().reach(0)->profile(g) : res->river().reach(1)->profile(g - 10);
            EXPECT_EQ(std::get<double>(p->get_ts_key(time, QStringLiteral("Z"))), 100.0 + 0.5 * (g + 1) + k) << g;
            EXPECT_EQ(std::get<double>(p->get_ts_key(time, QStringLiteral("Q"))), 10.0 * (g + 1) + k) << g;
        }
    }

    EXPECT_EQ(res->times(QStringLiteral("sediment_timestamps")), (std::set<double> { 3600.5, 7200.0 }));
    const ProfilePtr& last = res->river().reach(1)->profile(14);
    const auto bed_load = std::get<SedimentState>(last->get_ts_key(3600.5, QStringLiteral("sl")));
    ASSERT_EQ(bed_load.size(), 2u);
    EXPECT_DOUBLE_EQ(bed_load[1][0].height, 0.25 * 50);
    EXPECT_DOUBLE_EQ(bed_load[1][0].d50, 0.001);
    const auto plain = std::get<SedimentState>(last->get_ts_key(7200.0, QStringLiteral("sl")));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_DOUBLE_EQ(plain[0][0].height, 25.0);
    EXPECT_DOUBLE_EQ(plain[0][0].sigma, 2.5);
}
