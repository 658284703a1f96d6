// Reading a 400 MB BIN file (2,000 cross-sections, 25,000 saved times of Z
// and Q) against a plain read loop over the same bytes, and the reader's
// peak memory against the Z and Q payload it keeps; then the cost of merely
// writing that payload into new memory, which no reader can go below.
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/results/ValueSeries.h"
#include "core/solver/Orva8.h"
#include "core/tools/Logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr int reaches = 4;
constexpr int sections_per_reach = 500;
constexpr int sections = reaches * sections_per_reach;
constexpr int times = 25000;
constexpr double payload_bytes = 2.0 * sections * times * sizeof(float);

QString directory;
QString bin_path;
std::unique_ptr<Study> study;

class Writer {
public:
    explicit Writer(const QString& path)
        : _out(QFile::encodeName(path).toStdString(), std::ios::binary)
    {
    }
    template <class T> void put(T v)
    {
        char raw[sizeof(T)];
        qToLittleEndian(v, raw);
        _out.write(raw, sizeof(T));
    }
    void record(const std::vector<char>& payload)
    {
        put(qint32(payload.size()));
        _out.write(payload.data(), std::streamsize(payload.size()));
        put(qint32(payload.size()));
    }

private:
    std::ofstream _out;
};

template <class T> void append(std::vector<char>& bytes, T v)
{
    char raw[sizeof(T)];
    qToLittleEndian(v, raw);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

void write_bin()
{
    Writer w(bin_path);
    std::vector<char> p;
    append<qint32>(p, reaches), append<qint32>(p, sections), append<qint32>(p, 81);
    w.record(p);
    p.clear();
    for (int r = 0; r < reaches; ++r)
        append<qint32>(p, r * sections_per_reach + 1), append<qint32>(p, (r + 1) * sections_per_reach);
    w.record(p);
    w.record(std::vector<char>(sections * 4));
    w.record(std::vector<char>(3 * sections * 4));
    for (int t = 0; t < times; ++t)
        for (const char key : { 'Z', 'Q' }) {
            p.clear();
            append<qint32>(p, sections), append<double>(p, 60.0 * t), p.push_back(key);
            for (int g = 0; g < sections; ++g)
                append<float>(p, float(g) + 0.001f * float(t));
            w.record(p);
        }
}

void make_study()
{
    study = Study::new_(QStringLiteral("bench"), QString());
    River& river = *study->river();
    auto node = river.add_node();
    for (int r = 0; r < reaches; ++r) {
        auto next = river.add_node();
        auto reach = river.add_edge(node, next);
        node = next;
        for (int i = 0; i < sections_per_reach; ++i) {
            ProfileXYZPtr profile = reach->reach()->insert(i);
            std::vector<PointXYZPtr> points;
            for (const auto& [x, z] : { std::pair { 0.0, 10.0 }, { 10.0, 0.0 }, { 20.0, 10.0 } })
                points.push_back(std::make_shared<PointXYZ>(x, 0.0, z, QString(), profile.get()));
            profile->set_points(std::move(points));
        }
    }
}

double file_bytes() { return double(QFile(bin_path).size()); }

long peak_rss_kb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long current_rss_kb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_PlainReadLoop(benchmark::State& state)
{
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::FILE* f = std::fopen(QFile::encodeName(bin_path).constData(), "rb");
        size_t total = 0;
        while (const size_t n = std::fread(buffer.data(), 1, buffer.size(), f))
            total += n;
        std::fclose(f);
        benchmark::DoNotOptimize(total);
    }
    state.counters["MB/s"] = benchmark::Counter(file_bytes() / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadBin(benchmark::State& state)
{
    Orva8 solver(QStringLiteral("bench"));
    const long before_kb = current_rss_kb();
    for (auto _ : state) {
        auto results = solver.results(*study, directory, nullptr, QStringLiteral("bench"));
        if (!results->has(QStringLiteral("timestamps")))
            state.SkipWithError("the BIN file was not read");
        benchmark::DoNotOptimize(results);
        state.PauseTiming();
        results.reset();
        state.ResumeTiming();
    }
    const double peak_bytes = double(peak_rss_kb() - before_kb) * 1024.0;
    state.counters["MB/s"] = benchmark::Counter(file_bytes() / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = peak_bytes / 1e6;
    state.counters["payload_MB"] = payload_bytes / 1e6;
    state.counters["peak/payload"] = peak_bytes / payload_bytes;
}

// What the reader cannot do without: the payload's worth of memory the
// process never had, written once, in chunks as the series take them. The
// chunks are mapped and unmapped here, so that memory freed by an earlier
// benchmark does not stand in for new memory. Where the system makes a new
// page costly, this alone may outweigh reading the file.
void BM_WriteNewPayloadMemory(benchmark::State& state)
{
    constexpr size_t chunk = 1024 * sizeof(SeriesBlock<float>);
    std::vector<void*> chunks;
    for (auto _ : state) {
        for (double done = 0; done < payload_bytes; done += chunk) {
            void* p = mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) {
                state.SkipWithError("no memory");
                break;
            }
            std::memset(p, 1, chunk);
            chunks.push_back(p);
        }
        state.PauseTiming();
        for (void* p : chunks)
            munmap(p, chunk);
        chunks.clear();
        state.ResumeTiming();
    }
    state.counters["MB/s"] = benchmark::Counter(payload_bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

}

// Plain loop first, so the reader's peak is not hidden by an earlier one.
BENCHMARK(BM_PlainReadLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadBin)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteNewPayloadMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    logger::set_level(LogLevel::Warning);
    QTemporaryDir dir;
    directory = dir.path();
    bin_path = QDir(directory).filePath(QStringLiteral("bench.BIN"));
    write_bin();
    make_study();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    study.reset();
    return 0;
}
