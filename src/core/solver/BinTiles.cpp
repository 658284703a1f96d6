#include "core/solver/BinTiles.h"

#include <QtEndian>
#include <cstring>
#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace {

// Cross-sections stored together: the loads take a cache line of each row,
// the stores fill blocks that lie together.
constexpr size_t square = 16;
// Tiles read ahead of the turning: enough to keep both threads busy, few
// enough to cost no memory worth counting.
constexpr size_t waiting_at_most = 2;

using Block = ValueSeries<float>::Block;

float value_at(const char* row, size_t g) { return qFromLittleEndian<float>(row + 4 * g); }

// Columns `first` .. `first + square` of a tile whose rows are every
// position of its block in order, into the blocks: four by four in
// registers where the processor has them.
void transpose_square(const BinTile& tile, size_t first, Block* const* blocks)
{
#ifdef __SSE2__
    for (size_t r = 0; r < BinTile::block_size; r += 4) {
        // Unaligned loads: a record's reals follow its 17 bytes of header.
        const auto row = [&](size_t i) { return reinterpret_cast<const float*>(tile.row_bytes[r + i]) + first; };
        for (size_t k = 0; k < square; k += 4) {
            __m128 a = _mm_loadu_ps(row(0) + k);
            __m128 b = _mm_loadu_ps(row(1) + k);
            __m128 c = _mm_loadu_ps(row(2) + k);
            __m128 d = _mm_loadu_ps(row(3) + k);
            _MM_TRANSPOSE4_PS(a, b, c, d);
            _mm_storeu_ps(blocks[k]->values + r, a);
            _mm_storeu_ps(blocks[k + 1]->values + r, b);
            _mm_storeu_ps(blocks[k + 2]->values + r, c);
            _mm_storeu_ps(blocks[k + 3]->values + r, d);
        }
    }
#else
    for (size_t r = 0; r < BinTile::block_size; ++r)
        for (size_t k = 0; k < square; ++k)
            blocks[k]->values[r] = value_at(tile.row_bytes[r], first + k);
#endif
}
}

BinTileTurner::BinTileTurner(const OrvaSectionMap& map, std::mutex& pool_mutex)
    : _map(map)
    , _pool_mutex(pool_mutex)
    , _thread([this] { work(); })
{
}

BinTileTurner::~BinTileTurner()
{
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    _thread.join();
}

void BinTileTurner::push(BinTile&& tile)
{
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait(lock, [this] { return _waiting.size() < waiting_at_most || _failure; });
    // The rest of a large file is not worth reading once its values cannot be kept.
    if (_failure)
        std::rethrow_exception(_failure);
    _waiting.push_back(std::move(tile));
    lock.unlock();
    _changed.notify_all();
}

BinTile BinTileTurner::recycled()
{
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_spare.empty())
        return BinTile();
    BinTile tile = std::move(_spare.back());
    _spare.pop_back();
    return tile;
}

void BinTileTurner::finish()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait(lock, [this] { return (_waiting.empty() && !_busy) || _failure; });
    if (_failure)
        std::rethrow_exception(_failure);
}

void BinTileTurner::work()
{
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stop || !_waiting.empty(); });
        if (_waiting.empty())
            return;
        BinTile tile = std::move(_waiting.front());
        _waiting.pop_front();
        _busy = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            turn(tile);
        } catch (...) {
            failure = std::current_exception();
        }
        // Lets the reader fill its buffers again.
        tile.clear();
        lock.lock();
        _busy = false;
        if (failure && !_failure)
            _failure = failure;
        if (_spare.size() < waiting_at_most)
            _spare.push_back(std::move(tile));
        _changed.notify_all();
    }
}

void BinTileTurner::turn(const BinTile& tile)
{
    std::uint64_t present = 0;
    std::vector<std::pair<unsigned, const char*>> rows;
    rows.reserve(BinTile::block_size);
    // The usual block: every position, in order, so each row lands at its index.
    bool whole = true;
    for (unsigned offset = 0; offset < BinTile::block_size; ++offset) {
        whole = whole && tile.row_of[offset] == offset;
        if (tile.row_of[offset] != BinTile::no_row) {
            rows.emplace_back(offset, tile.row_bytes[tile.row_of[offset]]);
            present |= std::uint64_t(1) << offset;
        }
    }
    const std::vector<results::Profile*>& profiles = _map.profiles();
    // The series' memory comes from one pool, whichever key they hold.
    _blocks.resize(tile.width);
    {
        const std::lock_guard<std::mutex> lock(_pool_mutex);
        for (size_t g = 0; g < tile.width; ++g)
            _blocks[g] = &(profiles[g]->*tile.series)().block(tile.index);
    }
    for (size_t first = 0; first < tile.width; first += square) {
        const size_t count = std::min(square, tile.width - first);
        Block* const* blocks = _blocks.data() + first;
        if (whole && count == square && Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
            transpose_square(tile, first, blocks);
        else
            for (const auto& [offset, row] : rows)
                for (size_t k = 0; k < count; ++k)
                    blocks[k]->values[offset] = value_at(row, first + k);
        for (size_t k = 0; k < count; ++k)
            blocks[k]->present |= present;
    }
}

BinTileWriter::BinTileWriter(const OrvaSectionMap& map, BinTile::Series series, BinTileTurner& turner)
    : _map(map)
    , _turner(turner)
{
    _tile.series = series;
}

void BinTileWriter::write(int position, const char* values, qint32 n, std::shared_ptr<const void> holder)
{
    const size_t width = std::min(size_t(std::max(n, 0)), _map.profiles().size());
    if (width == 0) {
        _map.check(n);
        return;
    }
    const size_t index = size_t(position) / BinTile::block_size;
    if (index != _tile.index || width != _tile.width) {
        flush();
        _tile.index = index;
        _tile.width = width;
    }
    const unsigned offset = unsigned(position) % BinTile::block_size;
    if (_tile.row_of[offset] == BinTile::no_row)
        _tile.row_of[offset] = _tile.rows++;
    const size_t row = _tile.row_of[offset];
    if (holder) {
        _tile.row_bytes[row] = values;
        // Records of one tile mostly share a buffer: hold it once.
        if (_tile.holders.empty() || _tile.holders.back() != holder)
            _tile.holders.push_back(std::move(holder));
    } else {
        // Few rows lie across two buffers: each gets a copy of its own, which never moves.
        _tile.row_bytes[row] = _tile.copies.emplace_back(values, values + 4 * width).data();
    }
    _map.check(n);
}

void BinTileWriter::flush()
{
    if (_tile.rows == 0)
        return;
    BinTile next = _turner.recycled();
    next.series = _tile.series;
    next.index = _tile.index;
    next.width = _tile.width;
    _turner.push(std::move(_tile));
    _tile = std::move(next);
}
