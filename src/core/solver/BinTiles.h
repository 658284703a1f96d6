#pragma once

#include "core/results/Profile.h"
#include "core/solver/OrvaSectionMap.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The records of one block of time positions of one key, side by side.
struct BinTile {
    using Series = ValueSeries<float>& (results::Profile::*)();
    static constexpr unsigned block_size = ValueSeries<float>::block_size;
    static constexpr size_t no_row = size_t(-1);

    BinTile() { row_of.fill(no_row); }

    Series series = nullptr;
    // The little-endian bytes of each row's `width` values, in the order
    // their positions came: in the reader's buffers, which `holders` keep,
    // or copied into `copies`.
    std::array<const char*, block_size> row_bytes {};
    std::vector<std::shared_ptr<const void>> holders;
    std::deque<std::vector<char>> copies;
    std::array<size_t, block_size> row_of;
    size_t rows = 0;
    size_t width = 0;
    size_t index = 0;

    // Empties it for its next block, keeping its memory.
    void clear()
    {
        row_of.fill(no_row);
        rows = 0;
        holders.clear();
        copies.clear();
    }
};

// Turns tiles of one key over into the series of the map's cross-sections,
// in the order they come, on a thread of its own: the reading of the next
// records goes on meanwhile. Only this thread touches the key's series until
// `finish`; the pool they share, only under `pool_mutex`.
class BinTileTurner {
public:
    BinTileTurner(const OrvaSectionMap& map, std::mutex& pool_mutex);
    ~BinTileTurner();

    // Rethrows what stopped the turning.
    void push(BinTile&& tile);
    // An emptied tile to fill again, or a new one.
    BinTile recycled();
    // Waits until every tile pushed is in the series; rethrows what stopped
    // the turning.
    void finish();

private:
    void work();
    void turn(const BinTile& tile);

    const OrvaSectionMap& _map;
    std::mutex& _pool_mutex;
    // The blocks of the tile being turned, a cross-section each.
    std::vector<ValueSeries<float>::Block*> _blocks;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<BinTile> _waiting;
    std::vector<BinTile> _spare;
    bool _busy = false;
    bool _stop = false;
    std::exception_ptr _failure;
    std::thread _thread;
};

// One key's values into the cross-sections of the map. Records come time
// after time with a value per cross-section, while a series keeps the times
// of one cross-section together: stored as they come, the values of a record
// would each land in a block of its own. So the records of one block of
// time positions wait side by side in a tile, which the turner then stores
// a square at a time, every time of a few cross-sections, in the cache.
class BinTileWriter {
public:
    BinTileWriter(const OrvaSectionMap& map, BinTile::Series series, BinTileTurner& turner);

    // The little-endian reals of the global indexes 0 .. n - 1 at `position`,
    // kept valid by `holder`, or copied when it is null. The map's error for
    // an index without a cross-section comes once the others are in the
    // tile, so that a flush still stores them.
    void write(int position, const char* values, qint32 n, std::shared_ptr<const void> holder);
    // Hands what the tile holds to the turner.
    void flush();

private:
    const OrvaSectionMap& _map;
    BinTileTurner& _turner;
    BinTile _tile;
};
