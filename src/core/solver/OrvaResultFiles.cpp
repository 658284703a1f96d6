#include "core/solver/OrvaResultFiles.h"

#include "core/results/Results.h"
#include "core/solver/BinTiles.h"
#include "core/solver/FortranRecordFile.h"
#include "core/solver/OrvaSectionMap.h"
#include "core/solver/OutputQueue.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Timers.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <mutex>
#include <optional>

namespace {

Timer bin_timer("Orva8", "read_bin");
Timer gra_timer("Orva8", "read_gra");

struct Header {
    qint32 nb_reach = 0;
    qint32 nb_profile = 0;
    qint32 version = 0;
};

// What the BIN and GRA readers share: the names they log under, the keys
// they set and the oldest version each accepts.
struct FileKind {
    const char* extension;
    const char* log_name;
    const char* prefix;
    qint32 oldest_version;
    // Record 4 holds this many values per cross-section.
    qint64 record4_per_section;
    // The BIN file makes the results reaches, the GRA file finds them.
    bool makes_reaches;
};

const FileKind bin_kind { "BIN", "read_bin", "", 81, 3, true };
// Version 80 itself is fine for sediment.
const FileKind gra_kind { "GRA", "read_gra", "gra_", 80, 1, false };

QString path_of(const Results& results, const FileKind& kind)
{
    return QDir(results.repertory()).filePath(results.name() + QLatin1Char('.') + QLatin1String(kind.extension));
}

void debug(const FileKind& kind, const QString& text)
{
    logger::debug(QLatin1String(kind.log_name) + QStringLiteral(": ") + text);
}

// Record 1; a version older than the kind accepts is a warning only.
Header read_header(FortranRecordFile& file, Results& results, OutputQueue* queue, const FileKind& kind)
{
    Header h;
    file.marker();
    h.nb_reach = file.int32();
    h.nb_profile = file.int32();
    h.version = file.int32();
    file.marker();
    debug(kind, QStringLiteral("nb_reach = %1").arg(h.nb_reach));
    debug(kind, QStringLiteral("nb_profile = %1").arg(h.nb_profile));
    debug(kind, QStringLiteral("version = %1").arg(h.version));
    if (h.version < kind.oldest_version) {
        const QString text = QStringLiteral("Read %1 files: ").arg(QLatin1String(kind.extension))
            + QStringLiteral("Possible incompatible orva version '%1', ").arg(h.version)
            + QStringLiteral("please check your solver configuration...");
        logger::warning(text);
        if (queue)
            queue->put(QStringLiteral("[WARNING] ") + text);
    }
    const QString prefix = QLatin1String(kind.prefix);
    results.set(prefix + QStringLiteral("solver_version"), QStringLiteral("Orva8 (%1)").arg(h.version));
    results.set(prefix + QStringLiteral("nb_reach"), QString::number(h.nb_reach));
    results.set(prefix + QStringLiteral("nb_profile"), QString::number(h.nb_profile));
    return h;
}

// Record 2: first and last cross-section number of each reach.
std::vector<qint32> read_bounds(FortranRecordFile& file, const Header& h)
{
    std::vector<qint32> bounds;
    file.marker();
    file.int32s(2 * qint64(h.nb_reach), bounds);
    file.marker();
    return bounds;
}

// Records 3 and 4, which the results do not use.
void skip_geometry(FortranRecordFile& file, const Header& h, const FileKind& kind)
{
    file.marker();
    file.skip(h.nb_profile, 4);
    file.marker();
    file.marker();
    file.skip(kind.record4_per_section * h.nb_profile, 4);
    file.marker();
}

double read_time(FortranRecordFile& file)
{
    const double time = file.float64();
    // A NaN would break the ordering of every set of times it enters.
    if (std::isnan(time))
        throw FileFormatError(file.path(), QStringLiteral("a saved time is not a number"));
    return time;
}

// The sum of counts that must each be zero or more.
qint64 total(const std::vector<qint32>& counts, const FortranRecordFile& file, const char* what)
{
    qint64 sum = 0;
    for (const qint32 c : counts) {
        if (c < 0)
            throw FileFormatError(file.path(), QStringLiteral("negative number of %1").arg(QLatin1String(what)));
        sum += c;
    }
    return sum;
}

// The value records left in `file` at most, for `sections` cross-sections:
// each holds its markers, count, time and key beside a value per
// cross-section. Bounded by the file's size, whatever it claims.
size_t records_at_most(const FortranRecordFile& file, size_t sections)
{
    const qint64 record_bytes = 4 + 4 + 8 + 1 + 4 * qint64(sections) + 4;
    return size_t(file.remaining() / record_bytes);
}

// Room made ahead for the values of `records` records, as a solver writes
// them: a Z and a Q record each time. Each record fills a block per
// cross-section every block of positions.
void prepare_series(BlockPool<float>& pool, const std::vector<results::Profile*>& profiles, size_t records)
{
    if (profiles.empty())
        return;
    pool.prepare(profiles.size() * (records / ValueSeries<float>::block_size + 2));
    for (results::Profile* profile : profiles) {
        profile->z_values().reserve(records / 2 + 1);
        profile->q_values().reserve(records / 2 + 1);
    }
}

// Records 1 to 4: the counts, the reaches and the index map over them.
std::unique_ptr<OrvaSectionMap> read_layout(
    FortranRecordFile& file, Results& results, OutputQueue* queue, const FileKind& kind)
{
    const Header h = read_header(file, results, queue, kind);
    const std::vector<qint32> bounds = read_bounds(file, h);
    std::vector<results::ReachPtr> reaches;
    for (qint32 i = 0; i < h.nb_reach; ++i)
        reaches.push_back(kind.makes_reaches ? results.river().add(i) : results.river().reach(i));
    auto map = std::make_unique<OrvaSectionMap>(bounds, reaches);
    skip_geometry(file, h, kind);
    return map;
}

template <class Body> void timed_reading(Timer& timer, Results& results, const FileKind& kind, Body&& body)
{
    const QString path = path_of(results, kind);
    logger::info(QLatin1String(kind.log_name) + QStringLiteral(": Start reading '") + path + QStringLiteral("' ..."));
    timer([&] {
        // A study never run has no result file: that is no fault of the format.
        if (!QFileInfo::exists(path))
            throw std::runtime_error(
                QStringLiteral("No result file '%1': run the solver first").arg(path).toStdString());
        FortranRecordFile file(path);
        const std::size_t count = body(file);
        logger::info(QLatin1String(kind.log_name) + QStringLiteral(": ... end with %1 timestamp read").arg(count));
    });
}

}

void read_bin(Results& results, OutputQueue* queue)
{
    timed_reading(bin_timer, results, bin_kind, [&](FortranRecordFile& file) {
        const auto map = read_layout(file, results, queue, bin_kind);
        BlockPool<float>& pool = results.river().blocks();
        prepare_series(pool, map->profiles(), records_at_most(file, map->profiles().size()));
        // The blocks made ahead and not taken go once the turners have stopped, however the reading ends.
        const std::unique_ptr<BlockPool<float>, void (*)(BlockPool<float>*)> made_ahead(
            &pool, [](BlockPool<float>* p) { p->done(); });
        std::mutex pool_mutex;
        BinTileTurner z_turner(*map, pool_mutex);
        BinTileTurner q_turner(*map, pool_mutex);
        BinTileWriter z_writer(*map, &results::Profile::z_values, z_turner);
        BinTileWriter q_writer(*map, &results::Profile::q_values, q_turner);
        const auto flush = [&] {
            std::exception_ptr failure;
            for (auto [writer, turner] : { std::pair { &z_writer, &z_turner }, std::pair { &q_writer, &q_turner } })
                try {
                    writer->flush();
                    turner->finish();
                } catch (...) {
                    if (!failure)
                        failure = std::current_exception();
                }
            if (failure)
                std::rethrow_exception(failure);
        };

        TimeAxis& axis = *results.river().times();
        std::set<double> timestamps;
        std::vector<char> scratch;
        // The keys of one time come one after the other: their time is looked up once.
        std::optional<double> last_time;
        bool positioned = false;
        int position = 0;
        try {
            while (file.next_record()) {
                const qint32 n = file.int32();
                const double time = read_time(file);
                const char key = file.byte();
                const char* values = file.float_bytes(n, scratch);
                if (time != last_time) {
                    timestamps.insert(time);
                    last_time = time;
                    positioned = false;
                }
                if (key == 'Z' || key == 'Q') {
                    if (!positioned) {
                        position = axis.position(time);
                        positioned = true;
                    }
                    (key == 'Z' ? z_writer : q_writer).write(position, values, n, file.holder_of(values));
                }
                file.marker();
            }
        } catch (...) {
            // What was read before the fault stays; the fault of the reading is the one to tell.
            try {
                flush();
            } catch (...) {
            }
            throw;
        }
        flush();
        results.set(QStringLiteral("timestamps"), timestamps);
        return timestamps.size();
    });
}

void read_gra(Results& results, OutputQueue* queue)
{
    timed_reading(gra_timer, results, gra_kind, [&](FortranRecordFile& file) {
        const auto map = read_layout(file, results, queue, gra_kind);

        TimeAxis& axis = *results.river().times();
        std::set<double> timestamps;
        std::vector<qint32> points;
        std::vector<qint32> layers;
        std::vector<double> values;
        while (file.next_record()) {
            const qint32 n = file.int32();
            const double time = read_time(file);
            const qint32 bed_load = file.int32();
            file.marker();
            if (bed_load == 1) {
                file.marker();
                file.int32s(n, points);
                file.marker();
            } else {
                if (n < 0)
                    throw FileFormatError(file.path(), QStringLiteral("negative number of cross-sections"));
                // One point per cross-section, bounded by the layer counts read next.
                points.assign(size_t(std::min<qint64>(n, file.remaining() / 4)), 1);
                if (qint64(points.size()) < n)
                    throw FileFormatError(file.path(), QStringLiteral("truncated record of layer counts"));
            }
            file.marker();
            file.int32s(total(points, file, "points"), layers);
            file.marker();
            file.marker();
            file.float64s(3 * total(layers, file, "layers"), values);
            file.marker();
            timestamps.insert(time);

            const int position = axis.position(time);
            size_t point = 0;
            size_t value = 0;
            const std::vector<results::Profile*>& profiles = map->profiles();
            for (size_t g = 0; g < std::min(size_t(n), profiles.size()); ++g) {
                results::SedimentState state(static_cast<size_t>(points[g]));
                for (auto& point_layers : state) {
                    point_layers.resize(size_t(layers[point++]));
                    for (results::LayerState& layer : point_layers) {
                        layer = { values[value], values[value + 1], values[value + 2] };
                        value += 3;
                    }
                }
                profiles[g]->set_sl(position, std::move(state));
            }
            map->check(n);
            debug(gra_kind, QStringLiteral("%1 values read, %2 used").arg(values.size()).arg(value));
        }
        results.set(QStringLiteral("sediment_timestamps"), timestamps);
        return timestamps.size();
    });
}
