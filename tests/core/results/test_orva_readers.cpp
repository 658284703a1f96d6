/*
 * Feeds the Orva result readers files built in memory, from well-formed ones to cut, corrupted and
 * contradictory ones, and checks what ends up in the Results. The common path is a study from
 * study_with, a RecordFile that agrees or disagrees with it, a reading, then checks of values,
 * logged text and time sets. The time sets carry the verdict: `timestamps` is set when the BIN
 * file was read to its end and `sediment_timestamps` when the GRA file was, while reaches and
 * values read before an error stay. The last test drives FortranRecordFile directly.
 */
#include "ReadFixture.h"
#include "core/solver/FortranRecordFile.h"
#include "support/NotRegularFiles.h"

#include <QRandomGenerator>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <tuple>

using namespace results;

namespace {

// Two reaches of 10 and 15 cross-sections, Z and Q at 0 and 10 s, a "V"
// record at 5 s between them.
RecordFile two_reach_bin(qint32 version = 81)
{
    // Value index g belongs to section g + 1, so the second reach starts at index 10: its Z at 0 s
    // runs from 110 to 124.
    RecordFile bin = result_header({ { 1, 10 }, { 11, 25 } }, version);
    bin.record(bin_values(0.0, 'Z', ramp(25, 100.0f)))
        .record(bin_values(0.0, 'Q', ramp(25, 0.5f)))
        .record(bin_values(5.0, 'V', ramp(25, 9.0f)))
        .record(bin_values(10.0, 'Z', ramp(25, 200.0f)))
        .record(bin_values(10.0, 'Q', ramp(25, 1.5f)));
    return bin;
}

}

TEST(OrvaBinReader, MapsGlobalSectionsToReachesAndCountsEveryTime)
{
    auto study = study_with({ 10, 15 });
    const RecordFile bin = two_reach_bin();
    const Reading r = read_files(*study, &bin);
    const Results& res = *r.results;

    ASSERT_EQ(res.river().len(), 2);
    EXPECT_EQ(res.river().reach(0)->len(), 10);
    EXPECT_EQ(res.river().reach(1)->len(), 15);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.z(0, i, 0.0), 100.0 + i) << i;
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(r.z(1, i, 10.0), 210.0 + i) << i;
        EXPECT_EQ(std::get<double>(r.profile(1, i)->get_ts_key(0.0, QStringLiteral("Q"))), 10.5 + i);
    }
    // "V" is skipped: its time counts, the cross-sections never see it.
    EXPECT_EQ(res.times(QStringLiteral("timestamps")), (std::set<double> { 0.0, 5.0, 10.0 }));
    // Two times, 0 and 10 s: the length counts the times this cross-section has values at, not
    // those the file has.
    EXPECT_EQ(r.profile(0, 3)->len(), 2);
    EXPECT_THROW(r.profile(0, 3)->get_ts(5.0), std::out_of_range);
    const auto limits = std::get<WaterLimits>(r.profile(0, 0)->get_ts_key(0.0, QStringLiteral("water_limits")));
    EXPECT_DOUBLE_EQ(limits.first->x(), 0.0); // 100 m is above both banks

    EXPECT_EQ(std::get<QString>(res.get(QStringLiteral("solver_version"))), QStringLiteral("Orva8 (81)"));
    EXPECT_EQ(std::get<QString>(res.get(QStringLiteral("nb_reach"))), QStringLiteral("2"));
    EXPECT_EQ(std::get<QString>(res.get(QStringLiteral("nb_profile"))), QStringLiteral("25"));
    EXPECT_TRUE(r.log.contains(QStringLiteral("read_bin: Start reading '")));
    EXPECT_TRUE(r.log.contains(QStringLiteral("my_study.BIN' ...")));
    EXPECT_TRUE(r.log.contains(QStringLiteral("read_bin: ... end with 3 timestamp read")));
    EXPECT_TRUE(r.queue.isEmpty());
}

TEST(OrvaBinReader, OverlappingSpansGoToTheFirstReach)
{
    auto study = study_with({ 10, 21 });
    RecordFile bin = result_header({ { 1, 10 }, { 5, 25 } });
    bin.record(bin_values(1.0, 'Z', ramp(25, 0.0f)));
    const Reading r = read_files(*study, &bin);
    // Sections 5 to 10 lie in both spans. Section 10 goes to reach 0 as its profile 9, so profile
    // 5 of reach 1, which would be section 5 + 5, gets no time at all; profile 6 is section 11 and
    // holds value index 10.
    EXPECT_EQ(r.z(0, 9, 1.0), 9.0);
    EXPECT_EQ(r.profile(1, 5)->len(), 0);
    EXPECT_EQ(r.z(1, 6, 1.0), 10.0);
    EXPECT_EQ(r.z(1, 20, 1.0), 24.0);
    EXPECT_TRUE(r.results->has(QStringLiteral("timestamps")));
}

TEST(OrvaReaders, VersionWarnings)
{
    struct Case {
        qint32 bin_version;
        qint32 gra_version;
        QStringList warnings;
    };
    const QString tail = QStringLiteral("', please check your solver configuration...");
    const std::vector<Case> cases = {
        { 81, 80, {} },
        { 80, 80, { QStringLiteral("Read BIN files: Possible incompatible orva version '80") + tail } },
        { 81, 79, { QStringLiteral("Read GRA files: Possible incompatible orva version '79") + tail } },
    };
    for (const Case& c : cases) {
        auto study = study_with({ 1 }, true);
        // Both files stop after the header, yet both time sets are expected below: a file without
        // time records counts as complete, with no times in it.
        const RecordFile bin = result_header({ { 1, 1 } }, c.bin_version);
        const RecordFile gra = result_header({ { 1, 1 } }, c.gra_version, true);
        const Reading r = read_files(*study, &bin, &gra);
        QStringList expected;
        for (const QString& w : c.warnings) {
            expected << QStringLiteral("[WARNING] ") + w;
            EXPECT_TRUE(r.log.contains(QStringLiteral("[WARNING] ") + w)) << w.toStdString();
        }
        EXPECT_EQ(r.queue, expected) << c.bin_version << " " << c.gra_version;
        // A warning does not stop the reading.
        EXPECT_TRUE(r.results->has(QStringLiteral("timestamps")));
        EXPECT_TRUE(r.results->has(QStringLiteral("sediment_timestamps")));
    }
}

namespace {

// Reaches of 2 and 1 cross-sections; at 3600.5 s with bed load (point
// counts 2, 1, 3), at 7200 s without (one point each).
RecordFile sediment_gra()
{
    RecordFile gra = result_header({ { 1, 2 }, { 3, 3 } }, 80, true);
    // With bed load a time takes four records: section count, time and flag; points per section;
    // layers per point; then height, d50 and sigma per layer. The six layer counts match the 2 + 1
    // + 3 points, and the 18 doubles are three for each of the 1 + 2 + 0 + 1 + 1 + 1 layers.
    gra.record(Payload().i32(3).f64(3600.5).i32(1))
        .record(Payload().i32s({ 2, 1, 3 }))
        .record(Payload().i32s({ 1, 2, 0, 1, 1, 1 }))
        .record(Payload().f64s({ 1, 0.1, 1.1, 2, 0.2, 1.2, 3, 0.3, 1.3, 4, 0.4, 1.4, 5, 0.5, 1.5, 6, 0.6, 1.6 }));
    // Without bed load there is no points record: the second record gives the layers per section
    // directly, here 1 + 2 + 1 = 4 layers in 12 doubles, and each section reads back as one point.
    gra.record(Payload().i32(3).f64(7200.0).i32(0))
        .record(Payload().i32s({ 1, 2, 1 }))
        .record(Payload().f64s({ 7, 0.7, 1.7, 8, 0.8, 1.8, 9, 0.9, 1.9, 10, 1.0, 2.0 }));
    return gra;
}

RecordFile sediment_bin()
{
    RecordFile bin = result_header({ { 1, 2 }, { 3, 3 } });
    bin.record(bin_values(3600.5, 'Z', { 1.0f, 2.0f, 3.0f }));
    return bin;
}

// Keeps the nesting, so a point without layers stays as an empty inner list and is told from a
// missing point.
std::vector<std::vector<double>> heights(const SedimentState& s)
{
    std::vector<std::vector<double>> h;
    for (const auto& point : s) {
        h.emplace_back();
        for (const LayerState& l : point)
            h.back().push_back(l.height);
    }
    return h;
}

SedimentState sl_of(const Reading& r, int reach, int i, double time)
{
    return std::get<SedimentState>(r.profile(reach, i)->get_ts_key(time, QStringLiteral("sl")));
}

using Heights = std::vector<std::vector<double>>;

}

TEST(OrvaGraReader, LayersOfEveryPointWithAndWithoutBedLoad)
{
    auto study = study_with({ 2, 1 }, true);
    const RecordFile bin = sediment_bin();
    const RecordFile gra = sediment_gra();
    const Reading r = read_files(*study, &bin, &gra);

    // The heights number the layers in file order. Section 1 takes two points with 1 and 2 layers,
    // section 2 one point with none, and section 3 the last three points with one layer each.
    EXPECT_EQ(heights(sl_of(r, 0, 0, 3600.5)), (Heights { { 1 }, { 2, 3 } }));
    EXPECT_EQ(heights(sl_of(r, 0, 1, 3600.5)), (Heights { {} }));
    EXPECT_EQ(heights(sl_of(r, 1, 0, 3600.5)), (Heights { { 4 }, { 5 }, { 6 } }));
    const SedimentState last = sl_of(r, 1, 0, 7200.0);
    EXPECT_EQ(heights(last), (Heights { { 10 } }));
    EXPECT_DOUBLE_EQ(last[0][0].d50, 1.0);
    EXPECT_DOUBLE_EQ(last[0][0].sigma, 2.0);
    EXPECT_EQ(heights(sl_of(r, 0, 1, 7200.0)), (Heights { { 8, 9 } }));

    // The same double in both files is one time of the cross-section.
    const ValueMap at = r.profile(0, 0)->get_ts(3600.5);
    EXPECT_EQ(at.count(QStringLiteral("Z")), 1u);
    EXPECT_EQ(at.count(QStringLiteral("sl")), 1u);
    EXPECT_EQ(r.results->times(QStringLiteral("sediment_timestamps")), (std::set<double> { 3600.5, 7200.0 }));
    EXPECT_EQ(std::get<QString>(r.results->get(QStringLiteral("gra_solver_version"))), QStringLiteral("Orva8 (80)"));
    EXPECT_EQ(std::get<QString>(r.results->get(QStringLiteral("gra_nb_profile"))), QStringLiteral("3"));
    EXPECT_TRUE(r.results->river().reach(1)->has_sediment());
    EXPECT_TRUE(r.log.contains(QStringLiteral("read_gra: ... end with 2 timestamp read")));
}

TEST(OrvaReaders, WhichSolverReadsWhichFile)
{
    struct Case {
        const char* what;
        std::function<std::shared_ptr<AbstractSolver>()> solver;
        // An empty value leaves the choice to the solver: Orva8 then reads the GRA file and
        // OrvaFake7 does not. An explicit true makes OrvaFake7 read it, but not Orva, nor Orva8
        // when the study has no sediment.
        std::optional<bool> with_gra;
        bool sediment;
        bool reads_bin;
        bool reads_gra;
    };
    const auto orva8 = [] { return std::make_shared<Orva8>(QStringLiteral("s")); };
    const auto fake7 = [] { return std::make_shared<OrvaFake7>(QStringLiteral("s")); };
    const std::vector<Case> cases = {
        { "Orva8", orva8, std::nullopt, true, true, true },
        { "Orva8 without GRA", orva8, false, true, true, false },
        { "Orva8 on a study without sediment", orva8, true, false, true, false },
        { "OrvaFake7", fake7, std::nullopt, true, true, false },
        { "OrvaFake7 asked for GRA", fake7, true, true, true, true },
        { "Orva", [] { return std::make_shared<Orva>(QStringLiteral("s")); }, true, true, false, false },
    };
    const RecordFile bin = sediment_bin();
    const RecordFile gra = sediment_gra();
    for (const Case& c : cases) {
        auto study = study_with({ 2, 1 }, c.sediment);
        const auto solver = c.solver();
        const Reading r = read_files(*study, &bin, &gra, solver.get(), c.with_gra);
        EXPECT_EQ(r.results->has(QStringLiteral("timestamps")), c.reads_bin) << c.what;
        // The reaches come from reading the BIN file, so a solver that does not read it leaves the
        // river empty.
        EXPECT_EQ(r.results->river().len(), c.reads_bin ? 2 : 0) << c.what;
        EXPECT_EQ(r.results->has(QStringLiteral("sediment_timestamps")), c.reads_gra) << c.what;
        EXPECT_EQ(r.results->name(), QStringLiteral("my_study")) << c.what;
        EXPECT_EQ(r.results->solver(), solver.get()) << c.what;
    }
}

TEST(OrvaReaders, MissingBinFileStillLetsTheGraReaderRun)
{
    auto study = study_with({ 2, 1 }, true);
    const RecordFile gra = sediment_gra();
    const Reading r = read_files(*study, nullptr, &gra);
    EXPECT_EQ(r.results->river().len(), 0);
    EXPECT_FALSE(r.results->has(QStringLiteral("timestamps")));
    EXPECT_TRUE(r.log.contains(QStringLiteral("[ERROR]")));
    EXPECT_TRUE(r.log.contains(QStringLiteral("read_gra: Start reading")));
    // Without the BIN file's reaches the GRA file has nowhere to go.
    EXPECT_FALSE(r.results->has(QStringLiteral("sediment_timestamps")));
}

TEST(OrvaBinReader, HostileFilesStopWithAnErrorAndKeepWhatWasRead)
{
    struct Case {
        const char* what;
        std::vector<int> sections;
        RecordFile bin;
        int reaches_made;
        int values_kept; // Z values at 1 s in reach 0
    };
    // The return type is deduced as RecordFile, not as a reference, so the result is a copy that
    // outlives `f`.
    const auto with = [](RecordFile f, const Payload& p) { return f.record(p); };
    const Bounds one = { { 1, 10 } };
    // A cross-section count too large for the file still leaves the one reach of record 2, while a
    // negative reach count leaves none. What was placed before the first section that fits nowhere
    // is kept: spans 1 to 5 and 11 to 15 keep sections 1 to 5 and stop at 6, and a span of 12 over
    // a reach of 10 keeps 10.
    const std::vector<Case> cases = {
        { "negative count", { 10 }, with(result_header(one), Payload().i32(-1).f64(1).ch('Z')), 1, 0 },
        { "count past the end of the file", { 10 },
            with(result_header(one), Payload().i32(0x7fffffff).f64(1).ch('Z').f32(1)), 1, 0 },
        { "negative number of reaches", { 10 },
            RecordFile().record(Payload().i32(-3).i32(10).i32(81)).record(Payload().i32(1).i32(10)), 0, 0 },
        { "number of cross-sections past the end", { 10 },
            RecordFile().record(Payload().i32(1).i32(0x40000000).i32(81)).record(Payload().i32(1).i32(10)), 1, 0 },
        { "more reaches than enabled", { 10, 5 }, result_header({ { 1, 10 }, { 11, 15 }, { 16, 20 } }), 2, 0 },
        { "index in no span", { 10, 5 }, with(result_header({ { 1, 5 }, { 11, 15 } }), bin_values(1, 'Z', ramp(15, 0))),
            2, 5 },
        { "index past the end of its reach", { 10 },
            with(result_header({ { 1, 12 } }), bin_values(1, 'Z', ramp(12, 0))), 1, 10 },
        { "time that is not a number", { 10 },
            with(result_header(one), bin_values(std::numeric_limits<double>::quiet_NaN(), 'Z', ramp(10, 0))), 1, 0 },
        { "record cut inside its values", { 10 },
            [] {
                // The record's markers match its short payload; it is the count of 10 that claims
                // more values than the 4 present, and none of the four is kept.
                RecordFile f = result_header({ { 1, 10 } });
                f.record(Payload().i32(10).f64(1).ch('Z').f32s(ramp(4, 0)));
                return f;
            }(),
            1, 0 },
    };
    for (const Case& c : cases) {
        auto study = study_with(c.sections);
        const Reading r = read_files(*study, &c.bin);
        EXPECT_FALSE(r.results->has(QStringLiteral("timestamps"))) << c.what;
        EXPECT_TRUE(r.log.contains(QStringLiteral("[ERROR]"))) << c.what;
        EXPECT_EQ(r.results->river().len(), c.reaches_made) << c.what;
        int kept = 0;
        if (r.results->river().len() > 0)
            for (int i = 0; i < r.results->river().reach(0)->len(); ++i)
                kept += r.z(0, i, 1.0).has_value();
        EXPECT_EQ(kept, c.values_kept) << c.what;
    }
}

TEST(OrvaGraReader, HostileCountsStopWithAnError)
{
    struct Case {
        const char* what;
        Payload a, b, c;
    };
    // In the last case the layer counts still add up to a positive 32-bit number, 1 + 2147483632 +
    // 1 = 2147483634; only the step to three doubles a layer goes past that range.
    const std::vector<Case> cases = {
        { "negative point count", Payload().i32(3).f64(1).i32(1), Payload().i32s({ 1, -1, 1 }), Payload().i32s({ 0 }) },
        { "negative layer count", Payload().i32(3).f64(1).i32(0), Payload().i32s({ 1, -2, 1 }), Payload() },
        { "huge section count", Payload().i32(0x7fffffff).f64(1).i32(0), Payload().i32s({ 1 }), Payload() },
        { "huge layer count", Payload().i32(3).f64(1).i32(0), Payload().i32s({ 1, 0x7ffffff0, 1 }), Payload() },
    };
    const RecordFile bin = sediment_bin();
    for (const Case& c : cases) {
        auto study = study_with({ 2, 1 }, true);
        RecordFile gra = result_header({ { 1, 2 }, { 3, 3 } }, 80, true);
        gra.record(c.a).record(c.b).record(c.c);
        const Reading r = read_files(*study, &bin, &gra);
        EXPECT_FALSE(r.results->has(QStringLiteral("sediment_timestamps"))) << c.what;
        // The BIN file is intact and its times are kept: a bad GRA file does not undo what the
        // other reader stored.
        EXPECT_TRUE(r.results->has(QStringLiteral("timestamps"))) << c.what;
        EXPECT_TRUE(r.log.contains(QStringLiteral("[ERROR]"))) << c.what;
    }
}

// Every cut of a valid file: the reading ends with an error unless the cut
// falls between two time records, and keeps the records before the cut.
TEST(OrvaReaders, EveryTruncationIsAnErrorOrACompleteRecordSet)
{
    const RecordFile bin = two_reach_bin();
    const RecordFile gra = sediment_gra();
    const RecordFile sbin = sediment_bin();
    for (int cut = 0; cut < bin.bytes().size(); ++cut) {
        auto study = study_with({ 10, 15 });
        const ResultsPtr res = read_bytes(*study, bin.bytes().left(cut));
        const auto& ends = bin.record_ends();
        // ends[3] closes the header. A cut there or at a later record's end leaves a valid shorter
        // file; a cut at ends[0] to ends[2] is between records too, but leaves the header
        // unfinished.
        const bool at_record_end = cut >= ends[3] && std::find(ends.begin(), ends.end(), cut) != ends.end();
        EXPECT_EQ(res->has(QStringLiteral("timestamps")), at_record_end) << cut;
        // From ends[4] on the first Z record is whole, so its values must be there even when a
        // later record is broken: profile 14 of reach 1 is value index 24, and 100 + 24 = 124.
        if (cut >= ends[4]) {
            ASSERT_EQ(res->river().len(), 2) << cut;
            EXPECT_EQ(res->river().reach(1)->profile(14)->z(0), 124.0) << cut;
        }
    }
    for (int cut = 0; cut < gra.bytes().size(); ++cut) {
        auto study = study_with({ 2, 1 }, true);
        const ResultsPtr res = read_bytes(*study, sbin.bytes(), gra.bytes().left(cut));
        // Two cuts qualify: after the header, with no times, and after the first time's four
        // records. The end of the second time, ends[10], is the full size and so outside the loop.
        const auto& ends = gra.record_ends();
        // A time record is whole after its D record: the 8th and the 11th.
        const bool whole = cut == ends[3] || cut == ends[7];
        EXPECT_EQ(res->has(QStringLiteral("sediment_timestamps")), whole) << cut;
    }
}

// Random bytes over valid files, under the sanitizers: whatever is read
// belongs to times the file announced.
TEST(OrvaReaders, RandomCorruptionNeverBreaksTheReader)
{
    QRandomGenerator random(20261220);
    const RecordFile bins[] = { two_reach_bin(), sediment_bin() };
    const RecordFile gra = sediment_gra();
    for (int round = 0; round < 400; ++round) {
        // Odd rounds use the sediment study with its BIN file, even rounds the two-reach one;
        // `bins` is indexed by the same parity, so study and file match before the damage.
        const bool sediment = round % 2 == 1;
        auto study = sediment ? study_with({ 2, 1 }, true) : study_with({ 10, 15 });
        QByteArray bin = bins[round % 2].bytes();
        QByteArray gra_bytes = gra.bytes();
        // The GRA bytes are a target only in sediment rounds, as the other study has no sediment
        // and its GRA file is not read.
        QByteArray& target = sediment && random.bounded(2) ? gra_bytes : bin;
        for (int flips = 1 + int(random.bounded(4)); flips > 0; --flips)
            target[int(random.bounded(target.size()))] = char(random.bounded(256));
        const ResultsPtr res = read_bytes(*study, bin, gra_bytes);
        ASSERT_NE(res, nullptr);
        EXPECT_LE(res->river().len(), study->river()->enable_edges_counts());
        const auto times = res->times(QStringLiteral("timestamps"));
        const auto sediment_times = res->times(QStringLiteral("sediment_timestamps"));
        // A reading that stopped early can leave values at times without storing its time set, so
        // the axis is checked only when the files were read to their end: the BIN file, and in
        // sediment rounds the GRA file too.
        if (times && (sediment_times || !sediment)) {
            const TimeAxis& axis = *res->river().times();
            for (int p = 0; p < axis.size(); ++p)
                EXPECT_TRUE(times->count(axis.time(p)) || (sediment_times && sediment_times->count(axis.time(p))))
                    << round;
        }
    }
}

// Records in any order of times, some times again, some records shorter than
// the network, Z and Q interleaved or not: every value read is the last one
// the file gave for its cross-section, time and key, across blocks of times.
TEST(OrvaBinReader, ValuesLandWhereTheirRecordsSayWhateverTheOrderOfTimes)
{
    QRandomGenerator random(1215);
    const int sections = 37; // not a multiple of anything the reader groups by
    auto study = study_with({ 20, 17 });
    RecordFile bin = result_header({ { 1, 20 }, { 21, 37 } });
    // A later record for the same key, section and time overwrites the earlier value here, while
    // sections past the end of a shorter later record keep theirs.
    std::map<std::tuple<char, int, double>, float> expected;
    for (int r = 0; r < 700; ++r) {
        // Mostly forward, now and then back to an earlier time or a far one.
        const int step = random.bounded(10) == 0 ? int(random.bounded(300)) : r / 2;
        const double time = 10.0 * step;
        const char key = random.bounded(2) ? 'Z' : 'Q';
        const int n = random.bounded(5) == 0 ? int(random.bounded(sections + 1)) : sections;
        std::vector<float> values(static_cast<size_t>(n));
        for (int g = 0; g < n; ++g) {
            // The whole part names the record and the fraction the section, so a misplaced value
            // can be told from the right one: record 12, index 7 holds 12.007 as a float.
            values[size_t(g)] = float(r) + 0.001f * float(g);
            expected[{ key, g, time }] = values[size_t(g)];
        }
        bin.record(bin_values(time, key, values));
    }
    const Reading r = read_files(*study, &bin);
    ASSERT_TRUE(r.results->has(QStringLiteral("timestamps")));
    // z(p) and q(p) take a position on this shared axis, not a time in seconds; axis.time(p) turns
    // the position into the time used as a key in `expected`.
    const TimeAxis& axis = *r.results->river().times();
    int checked = 0;
    for (int p = 0; p < axis.size(); ++p)
        for (int g = 0; g < sections; ++g) {
            const results::Profile& profile = *r.profile(g < 20 ? 0 : 1, g < 20 ? g : g - 20);
            for (const char key : { 'Z', 'Q' }) {
                const auto it = expected.find({ key, g, axis.time(p) });
                const std::optional<double> got = key == 'Z' ? profile.z(p) : profile.q(p);
                ASSERT_EQ(got.has_value(), it != expected.end()) << key << " " << g << " " << axis.time(p);
                if (got) {
                    EXPECT_EQ(*got, double(it->second)) << key << " " << g << " " << axis.time(p);
                    ++checked;
                }
            }
        }
    // The loop walks only times on the axis, so an expected value whose time never got there would
    // go unseen; the total count catches it.
    EXPECT_EQ(checked, int(expected.size()));
}

TEST(OrvaBinReader, AResultPathThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    for (const NotRegularFile& kind : not_regular_files()) {
        QTemporaryDir dir;
        ASSERT_TRUE(kind.make(dir.filePath(QStringLiteral("my_study.BIN")))) << kind.what;
        auto study = study_with({ 10 });
        Orva8 orva(QStringLiteral("default-orva"));
        ResultsPtr results;
        QString log;
        // Opening such a path can block, as a FIFO without a writer does, so the reading runs
        // under a time limit of 10 s.
        within_seconds(10, kind.what, [&] { log = log_of([&] { results = orva.results(*study, dir.path()); }); });
        EXPECT_FALSE(results->has(QStringLiteral("timestamps"))) << kind.what;
        EXPECT_TRUE(log.contains(QStringLiteral("it is not a regular file"))) << kind.what << log.toStdString();
    }
}

TEST(OrvaBinReader, AMissingFileAsksForARunInOneErrorLine)
{
    auto study = study_with({ 10 });
    QTemporaryDir dir;
    Orva8 orva(QStringLiteral("default-orva"));
    const QString log = log_of([&] { orva.results(*study, dir.path()); });
    const QString line
        = QStringLiteral("No result file '%1': run the solver first").arg(dir.filePath(QStringLiteral("my_study.BIN")));
    EXPECT_TRUE(log.contains(line)) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("ERROR")), 1) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Invalid file format"))) << log.toStdString();
}

// Records 3 and 4 of a large network outgrow the read buffer and are passed
// by seeking in the file.
TEST(OrvaBinReader, GeometryRecordsLargerThanTheBufferAreSkipped)
{
    auto study = study_with({ 3 });
    // Record 3 takes 4 x 300000 = 1.2 million bytes and record 4 three times that. The reach has
    // only 3 cross-sections, but the time record has only 3 values too, so no index goes past its
    // end.
    RecordFile bin = result_header({ { 1, 300000 } });
    bin.record(bin_values(2.0, 'Z', { 7.0f, 8.0f, 9.0f }));
    const Reading r = read_files(*study, &bin);
    ASSERT_TRUE(r.results->has(QStringLiteral("timestamps"))) << r.log.toStdString();
    EXPECT_EQ(r.z(0, 0, 2.0), 7.0);
    EXPECT_EQ(r.z(0, 2, 2.0), 9.0);
}

// A solver's usual file, larger than the read buffer: every time in order,
// Z then Q, so whole blocks of times are turned over at once and records lie
// across two buffers of the reader; the cross-sections are no multiple of
// what is turned over together.
TEST(OrvaBinReader, AnInOrderFileLargerThanTheBufferLandsWhole)
{
    const int sections = 83;
    const int times = 1700;
    auto study = study_with({ 50, 33 });
    RecordFile bin = result_header({ { 1, 50 }, { 51, 83 } });
    // Whole numbers up to 83699 are exact in a float, so the values can be compared for equality.
    // Section index 1 at t = 5 has Z 1005 and Q -1005; the sign shows up swapped keys.
    const auto value = [](int g, int t) { return float(1000 * g + t); };
    for (int t = 0; t < times; ++t)
        for (const char key : { 'Z', 'Q' }) {
            std::vector<float> values(static_cast<size_t>(sections));
            for (int g = 0; g < sections; ++g)
                values[size_t(g)] = key == 'Z' ? value(g, t) : -value(g, t);
            bin.record(bin_values(60.0 * t, key, values));
        }
    const Reading r = read_files(*study, &bin);
    ASSERT_TRUE(r.results->has(QStringLiteral("timestamps"))) << r.log.toStdString();
    int wrong = 0;
    for (int g = 0; g < sections; ++g) {
        const results::Profile& profile = *r.profile(g < 50 ? 0 : 1, g < 50 ? g : g - 50);
        // The times came in rising order, so t is also the position on the axis. Counting the
        // mismatches gives one failure line instead of up to 141,100.
        for (int t = 0; t < times; ++t)
            if (profile.z(t) != std::optional<double>(value(g, t))
                || profile.q(t) != std::optional<double>(-value(g, t)))
                ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// Bytes handed out in place stay as they were while they are held, though
// the reading goes on past the end of their buffer.
TEST(FortranRecordFile, HeldBytesOutliveTheNextFillsOfTheBuffer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.BIN"));
    RecordFile file;
    const int records = 600; // 2.4 MB: several fills of the reader's buffer
    for (int r = 0; r < records; ++r)
        file.record(Payload().f32s(std::vector<float>(1000, float(r))));
    file.write(path);

    FortranRecordFile reader(path);
    // Reused for each record that is not handed out in place, so a pointer into it is good only
    // until the next float_bytes call and is not held.
    std::vector<char> scratch;
    struct Held {
        int record;
        const char* bytes;
        std::shared_ptr<const void> holder;
    };
    std::vector<Held> held;
    for (int r = 0; r < records; ++r) {
        ASSERT_TRUE(reader.next_record());
        const char* bytes = reader.float_bytes(1000, scratch);
        // A null holder means the bytes were put into `scratch`; otherwise the holder keeps alive
        // the buffer they point into, and has to be stored for as long as the pointer is used.
        if (auto holder = reader.holder_of(bytes))
            held.push_back({ r, bytes, std::move(holder) });
        else
            EXPECT_EQ(bytes, scratch.data()) << r;
        // Takes the closing length marker, which must be read before next_record can find the
        // opening one of the record that follows.
        reader.marker();
    }
    ASSERT_GT(held.size(), size_t(records / 2));
    int changed = 0;
    for (const Held& h : held)
        for (const int i : { 0, 999 }) {
            float value;
            std::memcpy(&value, h.bytes + 4 * i, 4);
            changed += value != float(h.record);
        }
    EXPECT_EQ(changed, 0);
}
