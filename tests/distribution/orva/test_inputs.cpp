#include "Channel.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Puts `text` in place of line `number` (from 1) of one input and writes the
// inputs again.
void set_line(OrvaCase& s, const std::string& file, int number, const std::string& text)
{
    std::string& content = s.files[file];
    std::size_t begin = 0;
    for (int i = 1; i < number; ++i)
        begin = content.find('\n', begin) + 1;
    // The newline itself stays, so the lines below keep their numbers and the expected error line
    // still holds.
    content.replace(begin, content.find('\n', begin) - begin, text);
    s.write_inputs();
}

// Changes the first occurrence of `from` only. `from` must be present: otherwise find gives npos
// and std::string::replace throws std::out_of_range.
void replace_in(OrvaCase& s, const std::string& file, const std::string& from, const std::string& to)
{
    std::string& content = s.files[file];
    content.replace(content.find(from), from.size(), to);
    s.write_inputs();
}

// One reach of 1000 m with a section every 100 m, one friction zone over its whole length and a
// constant inflow of 10 at xx1. The table of bad inputs counts on this layout for its line
// numbers, so a change here can shift them.
void make_valid(OrvaCase& study)
{
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, 0.001, false));
    study.friction(1, 0, 1000, 30, 15);
    study.hydrograph("xx1", { { 0, 10 } });
}

// One row of the refusal table: how to damage the valid study, and what the error must then name.
// `spoil` is a plain function pointer, so the lambdas in the table cannot capture anything.
struct BadInput {
    const char* name;
    void (*spoil)(OrvaCase&);
    const char* file; // named in the error
    int line; // named in the error, 0 for none
    const char* reason; // a word of the error text
};

// The table's cases run under the suite name BadInputs/Refused, apart from the plain TEST(Refused,
// ...) cases further down.
class Refused : public ::testing::TestWithParam<BadInput> { };

// Inputs the solver cannot use stop it with a non-zero status and the reason,
// file and line in the ERR and TRA files; it never crashes.
TEST_P(Refused, StopsWithTheReasonInErrAndTra)
{
    const BadInput& c = GetParam();
    OrvaCase study;
    make_valid(study);
    // The inputs must be on disk before the damage, because some cases delete a file or put a FIFO
    // in its place. Those cases do not write the inputs again afterwards, which would undo the
    // damage.
    study.write_inputs();
    c.spoil(study);
    // The limit of 30 s matters for the devices and FIFOs: a solver that tried to read them could
    // run or wait forever.
    const OrvaRun run = study.run({ QStringLiteral("-r") }, 30000);
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    const QString where = QStringLiteral("file '") + QString::fromUtf8(c.file) + QStringLiteral("'")
        + (c.line ? QStringLiteral(", line ") + QString::number(c.line) : QString());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("ERROR: ") + where)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
    // The whole ERR message must stand in the TRA as one piece; trimming drops the line end, which
    // need not match.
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
        BadInput { "reach_on_one_node",
            [](OrvaCase& s) {
                s.files["case.NET"] += "Reach_002 xx2 xx2 net/Reach_001.ST\n";
                s.write_inputs();
            },
            "case.NET", 3, "starts and ends at node xx2" },
        BadInput { "disconnected_part",
            [](OrvaCase& s) {
                s.files["case.NET"] += "Reach_002 xx5 xx6 net/Reach_001.ST\n";
                s.write_inputs();
            },
            "case.NET", 3, "not connected to reach Reach_001" },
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
            "net/Reach_001.ST", 2, "no width" },
        // A value that was missing where the file was written (a NaN, an
        // infinity, a number beyond the doubles, a blank) is never read as 0.
        BadInput { "coordinate_nan",
            [](OrvaCase& s) { set_line(s, "net/Reach_001.ST", 3, "0.0000       0.0000       nan          "); },
            "net/Reach_001.ST", 3, "'nan' is not a coordinate" },
        BadInput { "kp_nan",
            [](OrvaCase& s) { set_line(s, "net/Reach_001.ST", 2, "     1     0     0     4          nan p001 "); },
            "net/Reach_001.ST", 2, "'nan' is not a KP" },
        // The BIN file holds them in single precision.
        BadInput { "kp_beyond_single_precision",
            [](OrvaCase& s) { set_line(s, "net/Reach_001.ST", 2, "     1     0     0     4         1e39 p001 "); },
            "net/Reach_001.ST", 2, "'1e39' is beyond the single-precision range" },
        BadInput { "coordinate_beyond_single_precision",
            [](OrvaCase& s) { set_line(s, "net/Reach_001.ST", 3, "0.0000       -4e38        110.0000     "); },
            "net/Reach_001.ST", 3, "'-4e38' is beyond the single-precision range" },
        BadInput { "section_layer_nan",
            [](OrvaCase& s) {
                set_line(s, "net/Reach_001.ST", 2, "     1     0     0     4     0.000000 p001  1 0.5 -nan 1.0 0");
            },
            "net/Reach_001.ST", 2, "'-nan' is not a sediment layer value" },
        BadInput { "point_layer_inf",
            [](OrvaCase& s) {
                set_line(s, "net/Reach_001.ST", 3, "0.0000       0.0000       110.0000     rg  1 109.0 inf 1.0 0");
            },
            "net/Reach_001.ST", 3, "'inf' is not a sediment layer value" },
        // Beds no river holds: a layer of negative thickness, grains of no
        // size, sediment flowing back out of the network.
        BadInput { "section_layer_negative_height",
            [](OrvaCase& s) {
                set_line(s, "net/Reach_001.ST", 2, "     1     0     0     4     0.000000 p001  1 -0.5 0.002 1.0 0");
            },
            "net/Reach_001.ST", 2, "sediment layer 1 has a negative height (-0.500 m)" },
        BadInput { "section_layer_zero_d50",
            [](OrvaCase& s) {
                set_line(s, "net/Reach_001.ST", 2, "     1     0     0     4     0.000000 p001  1 0.5 0.0 1.0 0");
            },
            "net/Reach_001.ST", 2, "sediment layer 1 has a d50 of 0.000 m: it must be above 0" },
        BadInput { "point_layer_base_above_the_point",
            [](OrvaCase& s) {
                set_line(s, "net/Reach_001.ST", 3, "0.0000       0.0000       110.0000     rg  1 110.5 0.002 1.0 0");
            },
            "net/Reach_001.ST", 3, "sediment layer 1 has a negative height (-0.500 m)" },
        BadInput { "solid_inflow_below_zero",
            [](OrvaCase& s) {
                s.files["case.QSO"] = std::string(OrvaCase::comment) + "$xx1 0.002 1.0\n     0.000     1.500\n  3600.000    -2.000\n";
                s.listed.push_back("QSO case.QSO");
                s.files.erase("case.REP");
                s.write_inputs();
            },
            "case.QSO", 4, "a solid inflow below 0" },
        BadInput { "solid_inflow_without_grain",
            [](OrvaCase& s) {
                s.files["case.QSO"] = std::string(OrvaCase::comment) + "$xx1 -0.002 1.0\n     0.000     1.500\n";
                s.listed.push_back("QSO case.QSO");
                s.files.erase("case.REP");
                s.write_inputs();
            },
            "case.QSO", 2, "a solid inflow's d50 of -0.002 m must be above 0" },
        BadInput { "hydrograph_value_nan", [](OrvaCase& s) { set_line(s, "case.HYD", 5, "       0.0       nan"); },
            "case.HYD", 5, "two numbers" },
        BadInput { "hydrograph_time_beyond_doubles",
            [](OrvaCase& s) { set_line(s, "case.HYD", 5, "     1e999      10.0"); }, "case.HYD", 5, "two numbers" },
        BadInput { "hydrograph_value_blank", [](OrvaCase& s) { set_line(s, "case.HYD", 5, "       0.0          "); },
            "case.HYD", 5, "two numbers" },
        BadInput { "strickler_nan",
            [](OrvaCase& s) { set_line(s, "case.RUG", 2, "K  1         0.000  1000.000       nan    15.000"); },
            "case.RUG", 2, "friction line holds" },
        BadInput { "parameter_nan", [](OrvaCase& s) { set_line(s, "case.PAR", 4, "timestep nan"); }, "case.PAR", 4,
            "'nan' is not a number" },
        BadInput { "lateral_kp_inf",
            [](OrvaCase& s) {
                s.files["case.LAT"]
                    = std::string(OrvaCase::comment) + "$  1     0.0000        inf\n       0.0       1.0\n";
                s.write_inputs();
            },
            "case.LAT", 2, "reach number, begin KP and end KP" },
        // Only regular files are read: a device never ends, a FIFO blocks.
        BadInput { "input_is_a_device", [](OrvaCase& s) { replace_in(s, "case.REP", "LAT case.LAT", "LAT /dev/zero"); },
            "/dev/zero", 0, "this is a character device, not a regular file" },
        BadInput { "st_is_a_device", [](OrvaCase& s) { replace_in(s, "case.NET", "net/Reach_001.ST", "/dev/urandom"); },
            "/dev/urandom", 0, "this is a character device, not a regular file" },
        BadInput { "input_is_a_fifo",
            [](OrvaCase& s) {
                QFile::remove(s.path("case.RUG"));
                ASSERT_EQ(::mkfifo(s.path("case.RUG").toUtf8().constData(), 0600), 0);
            },
            "case.RUG", 0, "this is a FIFO, not a regular file" },
        BadInput { "st_is_a_directory", [](OrvaCase& s) { replace_in(s, "case.NET", "net/Reach_001.ST", "net"); },
            "net", 0, "this is a directory, not a regular file" },
        // Values no river holds, and numbers that wrap round to another reach.
        BadInput { "initial_level_of_1e30",
            [](OrvaCase& s) {
                s.files["case.INI"] = std::string(OrvaCase::comment) + "1 1 10.0 1e30 0.0\n1 2 10.0 101.0 1000.0\n";
                replace_in(s, "case.REP", "* OUTPUT", "INI case.INI\n* OUTPUT");
            },
            "case.INI", 2, "more than 1000 m above the highest bed" },
        BadInput { "initial_discharge_of_1e30",
            [](OrvaCase& s) {
                s.files["case.INI"] = std::string(OrvaCase::comment) + "1 1 10.0 101.0 0.0\n1 2 1e30 101.0 1000.0\n";
                replace_in(s, "case.REP", "* OUTPUT", "INI case.INI\n* OUTPUT");
            },
            "case.INI", 3, "beyond the 1e8 m3/s" },
        BadInput { "hydrograph_of_1e30", [](OrvaCase& s) { replace_in(s, "case.HYD", "10.0", "1e30"); }, "case.HYD", 3,
            "the hydrograph at node xx1: the discharge 1e+30 m3/s" },
        BadInput { "friction_reach_beyond_int",
            [](OrvaCase& s) { replace_in(s, "case.RUG", "K  1   ", "K 99999999999 "); }, "case.RUG", 2,
            "no reach with this number" },
        BadInput { "lateral_reach_beyond_int",
            [](OrvaCase& s) {
                s.files["case.LAT"]
                    = std::string(OrvaCase::comment) + "$  4294967297     0.0000     1000.0\n       0.0       1.0\n";
                s.write_inputs();
            },
            "case.LAT", 2, "no reach with this number" },
        // Times so far from 0 that the steps add nothing to them.
        BadInput { "initial_time_of_1e300",
            [](OrvaCase& s) {
                replace_in(s, "case.PAR", "init_time 000:00:00:00", "init_time 1e300");
                replace_in(s, "case.PAR", "final_time 999:99:00:00", "");
            },
            "case.PAR", 0, "below what the times can tell apart" },
        // Outputs stay in the study's folder.
        BadInput { "error_file_elsewhere",
            [](OrvaCase& s) { replace_in(s, "case.REP", "ERR case.ERR", "ERR /tmp/orva_elsewhere.ERR"); },
            "case.REP", 0, "lies outside the study's folder" },
        BadInput { "log_file_above", [](OrvaCase& s) { replace_in(s, "case.REP", "TRA case.TRA", "TRA ../../x.TRA"); },
            "case.REP", 0, "the TRA file '../../x.TRA' lies outside the study's folder" }),
    [](const auto& info) { return std::string(info.param.name); });

// -o sends the results to another file than the one the REP file names.
TEST(Options, OutputOptionNamesTheBinFile)
{
    OrvaCase study;
    make_valid(study);
    const OrvaRun run = study.run({ QStringLiteral("-r"), QStringLiteral("-o"), QStringLiteral("other.BIN") });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The results must go to the other file instead of the default one, not to both.
    EXPECT_FALSE(QFile::exists(study.path("case.BIN")));
    EXPECT_TRUE(BinResult(study.path("other.BIN")).ok);
    EXPECT_TRUE(run.err.isEmpty());
}

// -o takes a file name inside the study's folder only: a study's arguments
// must not write anywhere else. The file named is left as it was.
TEST(Options, OutputOptionOutsideTheFolderIsRefused)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    for (const QString& target : { victim, QStringLiteral("../victim.txt") }) {
        OrvaCase study;
        make_valid(study);
        study.write_inputs();
        QProcess process;
        process.setWorkingDirectory(study.path(""));
        process.start(QStringLiteral(TAVELO_SOLVER_DIST "/orva"),
            { QStringLiteral("-r"), QStringLiteral("-o"), target, QStringLiteral("case.REP") });
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 2) << target.toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("-o takes a file name inside the study's folder"))
            << target.toStdString();
        EXPECT_FALSE(QFile::exists(study.path("case.BIN")));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

// Without its REP file there is nothing to read: the ERR file beside the
// named REP file says so.
TEST(Refused, MissingRepFile)
{
    OrvaCase study;
    make_valid(study);
    study.files["case.REP"] = "";
    study.write_inputs();
    // Removed after the writing, which puts the study's files on disk.
    QFile::remove(study.path("case.REP"));
    const OrvaRun run = study.run();
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("file 'case.REP': cannot open"))) << run.err.toStdString();
}

// A REP file that is a FIFO is refused at once rather than waited on.
TEST(Refused, RepFileIsAFifo)
{
    OrvaCase study;
    make_valid(study);
    study.write_inputs();
    QFile::remove(study.path("case.REP"));
    ASSERT_EQ(::mkfifo(study.path("case.REP").toUtf8().constData(), 0600), 0);
    // A solver that opened the FIFO for reading would block, as nothing ever writes to it; the
    // time limit ends such a run.
    const OrvaRun run = study.run({ QStringLiteral("-r") }, 30000);
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("file 'case.REP': this is a FIFO, not a regular file")))
        << run.err.toStdString();
}

// With -c=3 and bed layers in the ST files, the GRA file carries the layers of
// every point unchanged at every output time; without -c=3 there is none.
TEST(Sediment, GraCarriesTheLayersUnchanged)
{
    OrvaCase study;
    // Three sections, at KP 0, 100 and 200, with four points each: the 12 points counted in the
    // GRA records below.
    ReachSpec reach = prismatic(Channel { 10, 0 }, 200, 100, 0.001, false);
    for (auto& section : reach.sections) {
        section.sediment = "  2       0.5    0.002       1.0       0.0       0.3    0.004       2.0       0.0";
        // The ST file gives a point's layers by the elevation of their base, the GRA file by their
        // thickness. For a point at 100 the bases are 99.5 and 99.2, hence thicknesses of 100 -
        // 99.5 = 0.5 and 99.5 - 99.2 = 0.3.
        for (auto& point : section.points)
            point.sediment = format("  2 %10.5f     0.002       1.0       0.0 %10.5f     0.004       2.0       0.0",
                point.z - 0.5, point.z - 0.8);
    }
    reach.sections[1].points[2].name = "rd"; // a named point with sediment columns too
    study.add_reach(reach);
    study.friction(1, 0, 200, 30, 15);
    study.hydrograph("xx1", { { 0, 10 }, { 600, 12 } });
    study.gra = "case.GRA";

    // This run has to come first: both share one directory, and the run with -c=3 leaves the GRA
    // file whose absence is checked here.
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
    // Four records open the file and four follow for each output time, so those of time t begin at
    // index 4 + 4t.
    ASSERT_EQ(gra.records.size(), 4 + 4 * bin.times.size());
    EXPECT_EQ(Records::get<std::int32_t>(gra.records[0], 4), 3);
    for (std::size_t t = 0; t < bin.times.size(); ++t) {
        const auto& a = gra.records[4 + 4 * t];
        const auto& b = gra.records[5 + 4 * t];
        const auto& c = gra.records[6 + 4 * t];
        const auto& d = gra.records[7 + 4 * t];
        // 16 bytes are a 4-byte integer, an 8-byte time and another 4-byte integer with no
        // padding, so the time sits at offset 4.
        ASSERT_EQ(a.size(), 16);
        EXPECT_EQ(Records::get<std::int32_t>(a, 0), 3);
        EXPECT_EQ(Records::get<double>(a, 4), bin.times[t]);
        EXPECT_EQ(Records::get<std::int32_t>(a, 12), 1);
        ASSERT_EQ(b.size(), 12);
        // The number of points in each of the three sections.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Records::get<std::int32_t>(b, 4 * i), 4);
        // One 4-byte layer count for each of the 12 points.
        ASSERT_EQ(c.size(), 12 * 4);
        EXPECT_EQ(Records::get<std::int32_t>(c, 0), 2);
        // 12 points, 2 layers, 3 values of 8 bytes: 576 bytes in all, 48 per point and 24 per
        // layer. The second layer of a point therefore starts at offset 24. The fourth value of a
        // layer in the ST file has no place here.
        ASSERT_EQ(d.size(), 12 * 2 * 3 * 8);
        for (int p = 0; p < 12; ++p) {
            // The thicknesses come from subtracting elevations, so they carry rounding and need a
            // tolerance; the other values are passed on as read and must be equal.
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
// model are checked, counted and named in the TRA, and the run goes on;
// reservoirs are storage in an unsteady run, structures hold the flow.
TEST(AllInputs, UnmodelledFilesAreReadAndReported)
{
    OrvaCase study;
    make_valid(study);
    const char* comment = OrvaCase::comment;
    // The second block has a header but no rows, and still counts as one of the 2 solid inflows
    // expected in the TRA.
    study.files["case.QSO"] = std::string(comment)
        + "* B1 (xx1) SL\n$xx1 0.002 1.0\n*     time|     solid\n     0.000     1.500\n  3600.000  "
          "   2.000\n"
          "* B2 (xx2) SL\n$xx2 0.002 1.0 default\n*     time|     solid\n";
    study.files["case.INI"] = std::string(comment)
        + "$ date en minutes :       0.00\n* IB IS    discharge  elevation         kp\n"
          "1 1   10.00000 101.500000      0.00\n1 2   10.00000 100.500000   1000.00\n";
    study.files["case.SIN"] = std::string(comment)
        + "* ouvrage au pk        250.0 H1\nD 1      250.000      1.000    100.000      0.000      "
          "0.400   9999.990 "
          "S13\n";
    study.files["case.VAR"] = std::string(comment) + "$S14 clapet\n";
    study.files["case.CAS"]
        = std::string(comment) + "* Node 2 (xx2) Reservoir\n$xx2\n*  Elev(m)|  Area(ha)\n   100.000     3.000\n";
    study.files["case.DEV"] = std::string(comment) + "YD  1\nYG  1\n";
    // The last entry is no known kind of input; the solver must quote it in the TRA and still
    // finish with status 0.
    study.listed = { "QSO case.QSO", "INI case.INI", "SIN case.SIN", "VAR case.VAR", "CAS case.CAS", "DEV case.DEV",
        "my own REP line" };
    const OrvaRun run = study.run({ QStringLiteral("-r"), QStringLiteral("-c=3") });
    ASSERT_EQ(run.status, 0) << run.err.toStdString() << run.tra.toStdString();
    // EXPECT rather than ASSERT, so that one run shows every text that is absent.
    for (const char* text :
        { "case.QSO: 2 solid inflows (not modelled)", "Read SIN case.SIN: 1 structure records",
            "Read VAR case.VAR: 1 check valves", "Read CAS case.CAS: 1 reservoirs, storage at their nodes",
            "Read INI case.INI: 2 rows", "Read DEV case.DEV: 2 output requests", "'my own REP line'" })
        EXPECT_TRUE(run.tra.contains(QString::fromUtf8(text))) << text << "\n" << run.tra.toStdString();
    EXPECT_TRUE(study.bin().ok);
}

} // namespace

namespace {

// A command line without a study, or with two, is refused with the usage.
TEST(Options, CommandLineWithoutOneStudyIsRefused)
{
    // No argument at all, an option without a study, two studies, and one study with a -c value
    // that is not a number.
    for (const QStringList& arguments : { QStringList {}, QStringList { QStringLiteral("-r") },
             QStringList { QStringLiteral("a.REP"), QStringLiteral("b.REP") },
             QStringList { QStringLiteral("-c=x"), QStringLiteral("a.REP") } }) {
        QProcess process;
        // TAVELO_SOLVER_DIST must be defined by the build as a string literal, since it is joined
        // to "/orva" at compile time.
        process.start(QStringLiteral(TAVELO_SOLVER_DIST "/orva"), arguments);
        // Also false when the program could not be started, so a wrong path fails here.
        ASSERT_TRUE(process.waitForFinished(30000));
        // The exit code means something only after a normal exit, so this is checked along with
        // it.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("usage: orva"));
    }
}

} // namespace
