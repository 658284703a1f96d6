// Save and open of a big study (20 reaches x 1,000 cross-sections x 50
// points), against a bare sqlite3 insert loop of the same point rows; and
// the part of a save that holds the window.

#include "GeneratedGeometry.h"
#include "core/model/study/Study.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn so that the measuring process gets the same environment; POSIX leaves its
// declaration to the program.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Created on the first call and removed at exit. A process started with one of main's two flags
// never calls it and so makes no directory.
QTemporaryDir& work_dir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavelo-bench-XXXXXX"));
    return dir;
}

// A fresh file each time: no previous version to copy aside.
double save_fresh(Study& study, const QString& path)
{
    // The path must be the one given to set_filename(), since save() takes none. Both removals
    // come before the clock starts.
    QFile::remove(path);
    QDir(Study::old_directory(path)).removeRecursively();
    const auto start = Clock::now();
    // An exception rather than a return value, so that a failed save can never be counted as a
    // fast one.
    if (!study.save())
        throw std::runtime_error("the study did not save");
    return seconds_since(start);
}

// The reference: the same point rows with one prepared statement in one
// transaction, straight on the C API.
double bare_insert(const Study& study, const QString& path)
{
    // CREATE TABLE needs an empty database, so the previous run's file goes first.
    QFile::remove(path);
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
        "CREATE TABLE geometry_pointXYZ(id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
        "ind INTEGER NOT NULL, name TEXT, x INTEGER NOT NULL, y INTEGER NOT NULL, "
        "z INTEGER NOT NULL, profile INTEGER NOT NULL, sl INTEGER)",
        nullptr, nullptr, nullptr);
    // Without an open transaction SQLite would commit each row on its own, and the loop would
    // measure commits instead of inserts.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO geometry_pointXYZ(ind, name, x, y, z, profile, sl) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    for (const auto& edge : study.river()->edges())
        for (const ProfileXYZPtr& profile : edge->reach()->profiles()) {
            const auto& points = profile->points();
            for (size_t i = 0; i < points.size(); ++i) {
                const PointXYZ& p = *points[i];
                sqlite3_bind_int(insert, 1, int(i));
                // The length is in bytes, two per UTF-16 unit: "rg" gives 4. SQLITE_STATIC means
                // SQLite keeps the pointer without copying, so the text must stay in place until
                // the step below.
                sqlite3_bind_text16(insert, 2, p.name().utf16(), p.name().size() * 2, SQLITE_STATIC);
                // The column has INTEGER affinity, yet SQLite keeps a fractional value as a real;
                // only one such as 10.0 is stored as an integer.
                sqlite3_bind_double(insert, 3, p.x());
                sqlite3_bind_double(insert, 4, p.y());
                sqlite3_bind_double(insert, 5, p.z());
                sqlite3_bind_int64(insert, 6, profile->id());
                sqlite3_bind_int64(insert, 7, -1);
                sqlite3_step(insert);
                // A statement must be reset before it is bound again. Its bindings survive the
                // reset, so all seven are set anew for each row.
                sqlite3_reset(insert);
            }
        }
    // Finalized before the close, because sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return seconds_since(start);
}

long long points_of(const Study& study)
{
    long long n = 0;
    for (const auto& edge : study.river()->edges())
        for (const ProfileXYZPtr& profile : edge->reach()->profiles())
            n += profile->number_points();
    return n;
}

// The study is generated and saved on the first call only; the two opening benchmarks and their
// repetitions share that file. Both ask for the path before their loop, which keeps this work out
// of the timing.
const QString& saved_study_path()
{
    static const QString path = [] {
        const QString p = work_dir().filePath(QStringLiteral("opened.tavelo"));
        auto study = generated::study();
        study->set_filename(p);
        save_fresh(*study, p);
        return p;
    }();
    return path;
}

void BM_SaveStudyVersusBareInsert(benchmark::State& state)
{
    auto study = generated::study();
    const QString path = work_dir().filePath(QStringLiteral("saved.tavelo"));
    const QString bare_path = work_dir().filePath(QStringLiteral("bare.sqlite"));
    study->set_filename(path);
    double save_total = 0.0, bare_total = 0.0;
    for (auto _ : state) {
        const double save = save_fresh(*study, path);
        const double bare = bare_insert(*study, bare_path);
        // Only the save counts as the benchmark's time; the bare insert appears in the counters
        // alone.
        state.SetIterationTime(save);
        save_total += save;
        bare_total += bare;
    }
    const double n = double(state.iterations());
    state.counters["save_s"] = save_total / n;
    state.counters["bare_s"] = bare_total / n;
    // Above 1 the save is slower than the bare loop: 4 s against 2 s gives 2, and a million points
    // would then be 250,000 and 500,000 rows/s.
    state.counters["ratio"] = save_total / bare_total;
    state.counters["save_rows/s"] = double(generated::points) * n / save_total;
    state.counters["bare_rows/s"] = double(generated::points) * n / bare_total;
}
BENCHMARK(BM_SaveStudyVersusBareInsert)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);

// What holds the window: recording the save on the study's thread. The
// file is then written on a worker thread, timed apart.
void BM_SaveStudyWindowBlocked(benchmark::State& state)
{
    auto study = generated::study();
    const QString path = work_dir().filePath(QStringLiteral("blocked.tavelo"));
    study->set_filename(path);
    double write_total = 0.0;
    for (auto _ : state) {
        QFile::remove(path);
        // Same clearing as in save_fresh(), repeated here because the save is split into its two
        // halves.
        QDir(Study::old_directory(path)).removeRecursively();
        auto start = Clock::now();
        const auto save = study->begin_save();
        state.SetIterationTime(seconds_since(start));
        start = Clock::now();
        // write() runs first, as an argument, and end_save() receives its outcome. Here both run
        // one after the other on this thread, and write_s covers the two.
        if (!study->end_save(*save, save->write())) {
            state.SkipWithError("the study did not save");
            break;
        }
        write_total += seconds_since(start);
    }
    const double n = double(state.iterations());
    state.counters["write_s"] = write_total / n;
    // With manual time the rate is taken over the recording alone, not over the writing.
    state.counters["rows/s"] = benchmark::Counter(double(generated::points) * n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveStudyWindowBlocked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);

// What the check list holds the window for: recording the study in memory.
// The copy is then written and read on the list's worker thread, timed apart.
void BM_CheckSnapshotWindowBlocked(benchmark::State& state)
{
    auto study = generated::study();
    const QString path = work_dir().filePath(QStringLiteral("checked.tavelo"));
    double write_total = 0.0, open_total = 0.0;
    for (auto _ : state) {
        QFile::remove(path);
        auto start = Clock::now();
        // The path is passed in, so this study needs no set_filename().
        const auto snapshot = study->begin_snapshot(path);
        state.SetIterationTime(seconds_since(start));
        start = Clock::now();
        if (!snapshot->write()) {
            state.SkipWithError("the copy was not written");
            break;
        }
        write_total += seconds_since(start);
        start = Clock::now();
        // The opened study is a temporary, freed at the end of this statement, so open_s includes
        // freeing it, unlike the time in BM_OpenStudy.
        benchmark::DoNotOptimize(Study::open(path));
        open_total += seconds_since(start);
    }
    const double n = double(state.iterations());
    state.counters["write_s"] = write_total / n;
    state.counters["open_s"] = open_total / n;
}
BENCHMARK(BM_CheckSnapshotWindowBlocked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);

void BM_OpenStudy(benchmark::State& state)
{
    const QString path = saved_study_path();
    long long loaded = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto study = Study::open(path);
        // Counted before the clock is read, so the walk over the profiles is part of the measured
        // time.
        loaded = points_of(*study);
        // Freeing the study is not part of opening it.
        state.SetIterationTime(seconds_since(start));
        study.reset();
    }
    if (loaded != generated::points)
        state.SkipWithError("the study did not load every point");
    state.counters["rows/s"]
        = benchmark::Counter(double(loaded) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenStudy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);

// The peak resident memory of a process that only opens the study.
void BM_OpenStudyPeakMemory(benchmark::State& state)
{
    // Kept in a variable because argv below points into its bytes. Generating the study happens
    // here, in the parent, and adds nothing to the child's peak.
    const QByteArray path = QFile::encodeName(saved_study_path());
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0)
            state.SkipWithError("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, where peak_memory_of() prints
        // its figure.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // This same executable, started again with the flag that main() looks for. A new process
        // is needed because ru_maxrss never falls: here it would still show the peak of generating
        // and saving.
        char self[] = "/proc/self/exe";
        char flag[] = "--peak-memory-of";
        char* argv[] = { self, flag, const_cast<char*>(path.constData()), nullptr };
        pid_t pid = 0;
        posix_spawn(&pid, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held the write end, read() would wait forever for a child that ended
        // without printing.
        close(out[1]);
        char text[64] = {};
        // One byte is left for the terminating zero that atof() needs.
        const ssize_t n = read(out[0], text, sizeof text - 1);
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // No output, a signal or a status other than 0 all count as failure; the child returns 1
        // when points are missing.
        if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the measuring process failed");
            break;
        }
        // Linux gives ru_maxrss in kilobytes, so a text of 512000 becomes 500.
        state.counters["peak_MB"] = std::atof(text) / 1024.0;
    }
}
BENCHMARK(BM_OpenStudyPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Returns the exit status the parent checks. The figure goes out only after the point count is
// right, so an incomplete load gives no measurement.
int peak_memory_of(const char* path)
{
    const auto study = Study::open(QFile::decodeName(path));
    if (points_of(*study) != generated::points)
        return 1;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

// Leaves the generated study in a file, for profiling an open on its own.
int write_study(const char* path)
{
    const QString p = QFile::decodeName(path);
    auto study = generated::study();
    study->set_filename(p);
    // Replaces a file already at this path, and throws on failure, so returning 0 means the study
    // was saved.
    save_fresh(*study, p);
    return 0;
}

}

int main(int argc, char** argv)
{
    // Tested before the benchmark library sees the arguments, so that the child opens its one file
    // and runs no benchmarks. The text must match the flag in BM_OpenStudyPeakMemory.
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory-of") == 0)
        return peak_memory_of(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--write-study") == 0)
        return write_study(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
