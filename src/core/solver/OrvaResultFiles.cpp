#include "core/solver/OrvaResultFiles.h"

#include "core/results/Results.h"
#include "core/solver/FortranRecordFile.h"
#include "core/solver/OrvaSectionMap.h"
#include "core/solver/OutputQueue.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Timers.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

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

// One key's values into the cross-sections of the map. Records come time
// after time with a value per cross-section, while a series keeps the times
// of one cross-section together: stored as they come, the values of a record
// would each land in a block of its own. So the records of one block of
// time positions wait side by side in a tile, which is then turned over a
// square at a time, every time of a few cross-sections, in the cache.
class TileWriter {
public:
    using Series = ValueSeries<float>& (results::Profile::*)();

    TileWriter(const OrvaSectionMap& map, Series series)
        : _map(map)
        , _series(series)
    {
        _row_of.fill(no_row);
    }

    // The little-endian reals of the global indexes 0 .. n - 1 at `position`.
    // The map's error for an index without a cross-section comes once the
    // others are in the tile, so that a flush still stores them.
    void write(int position, const char* values, qint32 n)
    {
        const size_t width = std::min(size_t(std::max(n, 0)), _map.profiles().size());
        if (width == 0) {
            _map.check(n);
            return;
        }
        const size_t index = size_t(position) / block_size;
        if (index != _index || width != _width) {
            flush();
            _index = index;
            _width = width;
        }
        const unsigned offset = unsigned(position) % block_size;
        if (_row_of[offset] == no_row) {
            _row_of[offset] = _rows++;
            // The tile only grows, with the records read: at most a block of them.
            if (_tile.size() < _rows * _width)
                _tile.resize(_rows * _width);
        }
        float* row = _tile.data() + _row_of[offset] * _width;
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
            std::memcpy(row, values, 4 * _width);
        else
            for (size_t g = 0; g < _width; ++g)
                row[g] = qFromLittleEndian<float>(values + 4 * g);
        _map.check(n);
    }

    // Stores what the tile holds into the series.
    void flush()
    {
        if (_rows == 0)
            return;
        std::uint64_t present = 0;
        std::vector<std::pair<unsigned, const float*>>& rows = _rows_in_order;
        rows.clear();
        for (unsigned offset = 0; offset < block_size; ++offset)
            if (_row_of[offset] != no_row) {
                rows.emplace_back(offset, _tile.data() + _row_of[offset] * _width);
                present |= std::uint64_t(1) << offset;
            }
        // A square of `square` cross-sections by the rows: the loads take a
        // cache line of each row, the stores fill blocks that lie together.
        const std::vector<results::Profile*>& profiles = _map.profiles();
        ValueSeries<float>::Block* blocks[square];
        for (size_t first = 0; first < _width; first += square) {
            const size_t count = std::min(square, _width - first);
            for (size_t k = 0; k < count; ++k)
                blocks[k] = &(profiles[first + k]->*_series)().block(_index);
            for (const auto& [offset, row] : rows)
                for (size_t k = 0; k < count; ++k)
                    blocks[k]->values[offset] = row[first + k];
            for (size_t k = 0; k < count; ++k)
                blocks[k]->present |= present;
        }
        _row_of.fill(no_row);
        _rows = 0;
    }

private:
    static constexpr unsigned block_size = ValueSeries<float>::block_size;
    static constexpr size_t square = 16;
    static constexpr size_t no_row = size_t(-1);

    const OrvaSectionMap& _map;
    Series _series;
    // Rows of `_width` values, in the order their positions came.
    std::vector<float> _tile;
    std::array<size_t, block_size> _row_of;
    std::vector<std::pair<unsigned, const float*>> _rows_in_order;
    size_t _rows = 0;
    size_t _width = 0;
    size_t _index = 0;
};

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
        TileWriter z_writer(*map, &results::Profile::z_values);
        TileWriter q_writer(*map, &results::Profile::q_values);
        const auto flush = [&] {
            z_writer.flush();
            q_writer.flush();
        };

        TimeAxis& axis = *results.river().times();
        std::set<double> timestamps;
        std::vector<char> scratch;
        try {
            while (file.next_record()) {
                const qint32 n = file.int32();
                const double time = read_time(file);
                const char key = file.byte();
                const char* values = file.float_bytes(n, scratch);
                if (key == 'Z')
                    z_writer.write(axis.position(time), values, n);
                else if (key == 'Q')
                    q_writer.write(axis.position(time), values, n);
                file.marker();
                timestamps.insert(time);
            }
        } catch (...) {
            // What was read before the fault stays.
            flush();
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
