#include "Channel.h"

#include <gtest/gtest.h>

namespace {

void make_valid(OrvaCase& study)
{
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, 0.001, false));
    study.friction(1, 0, 1000, 30, 15);
    study.hydrograph("xx1", { { 0, 10 } });
}

struct BadInput {
    const char* name;
    void (*spoil)(OrvaCase&);
    const char* file; // named in the error
    int line; // named in the error, 0 for none
    const char* reason; // a word of the error text
};

class Refused : public ::testing::TestWithParam<BadInput> { };

// Inputs the solver cannot use stop it with a non-zero status and the reason,
// file and line in the ERR and TRA files; it never crashes.
TEST_P(Refused, StopsWithTheReasonInErrAndTra)
{
    const BadInput& c = GetParam();
    OrvaCase study;
    make_valid(study);
    study.write_inputs();
    c.spoil(study);
    const OrvaRun run = study.run();
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    const QString where = QStringLiteral("file '") + QString::fromUtf8(c.file) + QStringLiteral("'")
        + (c.line ? QStringLiteral(", line ") + QString::number(c.line) : QString());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("ERROR: ") + where)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
    EXPECT_TRUE(run.tra.contains(run.err.trimmed())) << run.tra.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BadInputs, Refused,
    ::testing::Values(BadInput { "missing_listed_file", [](OrvaCase& s) { QFile::remove(s.path("case.RUG")); },
                          "case.RUG", 0, "cannot open" },
        BadInput { "missing_st_file", [](OrvaCase& s) { QFile::remove(s.path("net/Reach_001.ST")); },
            "net/Reach_001.ST", 0, "cannot open" },
        BadInput { "malformed_point",
            [](OrvaCase& s) {
                s.files["net/Reach_001.ST"].replace(
                    s.files["net/Reach_001.ST"].find("0.0000       1"), 14, "0.0x00       1");
                s.files.erase("case.REP");
                s.write_inputs();
            },
            "net/Reach_001.ST", 3, "coordinate" },
        BadInput { "point_count",
            [](OrvaCase& s) {
                auto& st = s.files["net/Reach_001.ST"];
                st.replace(st.find("     4 "), 7, "     5 ");
                s.write_inputs();
            },
            "net/Reach_001.ST", 7, "announces 5 points" },
        BadInput { "malformed_hydrograph_row",
            [](OrvaCase& s) {
                s.files["case.HYD"] += "      10.0     abc\n";
                s.write_inputs();
            },
            "case.HYD", 6, "two numbers" },
        BadInput { "hydrograph_times_go_back",
            [](OrvaCase& s) {
                s.files["case.HYD"] += "      -1.0      5.0\n";
                s.write_inputs();
            },
            "case.HYD", 6, "must not decrease" },
        BadInput { "malformed_duration",
            [](OrvaCase& s) {
                s.files["case.PAR"] = "* c\ninit_time 000:00:00:00\nfinal_time 12:00\n";
                s.write_inputs();
            },
            "case.PAR", 3, "duration" },
        BadInput { "friction_on_unknown_reach",
            [](OrvaCase& s) {
                s.files["case.RUG"] += "K  2         0.000  1000.000    30.000    15.000\n";
                s.write_inputs();
            },
            "case.RUG", 3, "no reach" },
        BadInput { "diffluence",
            [](OrvaCase& s) {
                s.files["case.NET"] += "Reach_002 xx1 xx3 net/Reach_001.ST\n";
                s.write_inputs();
            },
            "case.NET", 3, "diffluence" },
        BadInput { "cycle",
            [](OrvaCase& s) {
                s.files["case.NET"] += "Reach_002 xx2 xx1 net/Reach_001.ST\n";
                s.write_inputs();
            },
            "case.NET", 2, "cycle" },
        BadInput { "binary_garbage",
            [](OrvaCase& s) {
                s.files["net/Reach_001.ST"] = std::string("\x01\xff\x00\x7f garbage\n\xfe\xfd", 15);
                s.write_inputs();
            },
            "net/Reach_001.ST", 1, "header" },
        BadInput { "section_without_width",
            [](OrvaCase& s) {
                auto& st = s.files["net/Reach_001.ST"];
                const std::string first_section = st.substr(0, st.find("     2     0"));
                std::string flat;
                for (const char* point :
                    { "5.0000       0.0000       110.0000     \n", "5.0000       0.0000       100.0000     \n" })
                    flat += point;
                st = "# c\n     1     0     0     2     0.000000 p001 \n" + flat
                    + "     999.9990     999.9990     999.9990\n" + st.substr(first_section.size());
                s.write_inputs();
            },
            "net/Reach_001.ST", 2, "no width" }),
    [](const auto& info) { return std::string(info.param.name); });

// -o sends the results to another file than the one the REP file names.
TEST(Options, OutputOptionNamesTheBinFile)
{
    OrvaCase study;
    make_valid(study);
    const OrvaRun run = study.run({ QStringLiteral("-r"), QStringLiteral("-o"), QStringLiteral("other.BIN") });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(study.path("case.BIN")));
    EXPECT_TRUE(BinResult(study.path("other.BIN")).ok);
    EXPECT_TRUE(run.err.isEmpty());
}

// Without its REP file there is nothing to read: the ERR file beside the
// named REP file says so.
TEST(Refused, MissingRepFile)
{
    OrvaCase study;
    make_valid(study);
    study.files["case.REP"] = "";
    study.write_inputs();
    QFile::remove(study.path("case.REP"));
    const OrvaRun run = study.run();
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("file 'case.REP': cannot open"))) << run.err.toStdString();
}

// With -c=3 and bed layers in the ST files, the GRA file carries the layers of
// every point unchanged at every output time; without -c=3 there is none.
TEST(Sediment, GraCarriesTheLayersUnchanged)
{
    OrvaCase study;
    ReachSpec reach = prismatic(Channel { 10, 0 }, 200, 100, 0.001, false);
    for (auto& section : reach.sections) {
        section.sediment = "  2       0.5    0.002       1.0       0.0       0.3    0.004       2.0       0.0";
        for (auto& point : section.points)
            point.sediment = format("  2 %10.5f     0.002       1.0       0.0 %10.5f     0.004       2.0       0.0",
                point.z - 0.5, point.z - 0.8);
    }
    reach.sections[1].points[2].name = "rd"; // a named point with sediment columns too
    study.add_reach(reach);
    study.friction(1, 0, 200, 30, 15);
    study.hydrograph("xx1", { { 0, 10 }, { 600, 12 } });
    study.gra = "case.GRA";

    const OrvaRun plain_run = study.run();
    ASSERT_EQ(plain_run.status, 0) << plain_run.err.toStdString();
    EXPECT_FALSE(QFile::exists(study.path("case.GRA")));

    const OrvaRun run = study.run({ QStringLiteral("-r"), QStringLiteral("-c=3") });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.tra.contains(QStringLiteral("does not move sediment"))) << run.tra.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    Records gra(study.path("case.GRA"));
    ASSERT_TRUE(gra.well_formed);
    ASSERT_EQ(gra.records.size(), 4 + 4 * bin.times.size());
    EXPECT_EQ(Records::get<std::int32_t>(gra.records[0], 4), 3);
    for (std::size_t t = 0; t < bin.times.size(); ++t) {
        const auto& a = gra.records[4 + 4 * t];
        const auto& b = gra.records[5 + 4 * t];
        const auto& c = gra.records[6 + 4 * t];
        const auto& d = gra.records[7 + 4 * t];
        ASSERT_EQ(a.size(), 16);
        EXPECT_EQ(Records::get<std::int32_t>(a, 0), 3);
        EXPECT_EQ(Records::get<double>(a, 4), bin.times[t]);
        EXPECT_EQ(Records::get<std::int32_t>(a, 12), 1);
        ASSERT_EQ(b.size(), 12);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Records::get<std::int32_t>(b, 4 * i), 4);
        ASSERT_EQ(c.size(), 12 * 4);
        EXPECT_EQ(Records::get<std::int32_t>(c, 0), 2);
        ASSERT_EQ(d.size(), 12 * 2 * 3 * 8);
        for (int p = 0; p < 12; ++p) {
            EXPECT_NEAR(Records::get<double>(d, 48 * p), 0.5, 1e-9);
            EXPECT_EQ(Records::get<double>(d, 48 * p + 8), 0.002);
            EXPECT_EQ(Records::get<double>(d, 48 * p + 16), 1.0);
            EXPECT_NEAR(Records::get<double>(d, 48 * p + 24), 0.3, 1e-9);
            EXPECT_EQ(Records::get<double>(d, 48 * p + 32), 0.004);
        }
    }
}

} // namespace

namespace {

// Every file kind the export writes is read: the ones this solver does not
// model are checked, counted and named in the TRA, and the run goes on.
TEST(AllInputs, UnmodelledFilesAreReadAndReported)
{
    OrvaCase study;
    make_valid(study);
    const char* comment = OrvaCase::comment;
    study.files["case.QSO"] = std::string(comment)
        + "* B1 (xx1) SL\n$xx1 0.002 1.0\n*     time|     solid\n     0.000     1.500\n  3600.000  "
          "   2.000\n"
          "* B2 (xx2) SL\n$xx2 0.002 1.0 default\n*     time|     solid\n";
    study.files["case.INI"] = std::string(comment)
        + "$ date en minutes :       0.00\n* IB IS    discharge  elevation         kp\n"
          "1 1   10.00000 101.500000      0.00\n1 2   10.00000 100.500000   1000.00\n";
    study.files["case.SIN"] = std::string(comment)
        + "* ouvrage au pk        250.0 H1\nD 1      250.000      1.000      1.000      0.000      "
          "0.400   9999.990 "
          "S13\n";
    study.files["case.VAR"] = std::string(comment) + "$S14 clapet\n";
    study.files["case.CAS"]
        = std::string(comment) + "* Node 2 (xx2) Reservoir\n$xx2\n*  Elev(m)|  Area(ha)\n   100.000     3.000\n";
    study.files["case.DEV"] = std::string(comment) + "YD  1\nYG  1\n";
    study.listed = { "QSO case.QSO", "INI case.INI", "SIN case.SIN", "VAR case.VAR", "CAS case.CAS", "DEV case.DEV",
        "my own REP line" };
    const OrvaRun run = study.run({ QStringLiteral("-r"), QStringLiteral("-c=3") });
    ASSERT_EQ(run.status, 0) << run.err.toStdString() << run.tra.toStdString();
    for (const char* text :
        { "case.QSO: 2 solid inflows (not modelled)", "case.SIN: 1 structure records (not modelled)",
            "case.VAR: 1 check valves (not modelled)", "case.CAS: 1 reservoirs (not modelled)",
            "Read INI case.INI: 2 rows", "Read DEV case.DEV: 2 output requests", "'my own REP line'" })
        EXPECT_TRUE(run.tra.contains(QString::fromUtf8(text))) << text << "\n" << run.tra.toStdString();
    EXPECT_TRUE(study.bin().ok);
}

} // namespace

namespace {

// A command line without a study, or with two, is refused with the usage.
TEST(Options, CommandLineWithoutOneStudyIsRefused)
{
    for (const QStringList& arguments : { QStringList {}, QStringList { QStringLiteral("-r") },
             QStringList { QStringLiteral("a.REP"), QStringLiteral("b.REP") },
             QStringList { QStringLiteral("-c=x"), QStringLiteral("a.REP") } }) {
        QProcess process;
        process.start(QStringLiteral(TAVELO_SOLVER_DIST "/orva"), arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("usage: orva"));
    }
}

} // namespace
