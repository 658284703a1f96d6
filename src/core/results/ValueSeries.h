#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

// 64 values of consecutive time positions and which of them are set.
template <class T> struct SeriesBlock {
    static constexpr int size = 64;

    // Read only where `present` says: left uninitialised, a block costs no clearing.
    T values[size];
    std::uint64_t present = 0;

    void set(unsigned i, T value)
    {
        values[i] = value;
        present |= std::uint64_t(1) << i;
    }
    bool has(unsigned i) const { return present >> i & 1u; }
};

// Chunks of blocks made on a few threads of their own, taken in order. The
// first write to fresh memory costs a page fault, and a large results file
// needs hundreds of megabytes of it: faulted in here, beside the reading,
// those pages cost the reader nothing but the wait for a chunk not made yet.
// The threads keep only a few chunks ahead of the taker, so that a file whose
// size promises more than its records hold costs no memory it does not fill.
template <class Block> class ChunksAhead {
public:
    ChunksAhead(size_t chunks, size_t chunk_size)
        : _chunks(chunks)
        , _ready(chunks, false)
        , _chunk_size(chunk_size)
    {
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        try {
            for (unsigned t = 0; t < std::min(cores - 1, 4u); ++t)
                _workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads, or none: the taker makes what is missing.
        }
    }
    ~ChunksAhead()
    {
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wanted.notify_all();
        for (std::thread& worker : _workers)
            worker.join();
    }

    bool empty() const { return _taken == _chunks.size(); }

    // The next chunk, or null when it could not be made here.
    std::unique_ptr<Block[]> take()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _made.wait(lock, [this] { return _ready[_taken] || _stop || _workers.empty(); });
        std::unique_ptr<Block[]> chunk = std::move(_chunks[_taken++]);
        lock.unlock();
        _wanted.notify_all();
        return chunk;
    }

private:
    static constexpr size_t ahead = 64;

    void work()
    {
        for (;;) {
            size_t i;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wanted.wait(lock, [this] { return _stop || _next == _chunks.size() || _next < _taken + ahead; });
                if (_stop || _next == _chunks.size())
                    return;
                i = _next++;
            }
            std::unique_ptr<Block[]> chunk;
            try {
                chunk.reset(new Block[_chunk_size]);
            } catch (const std::bad_alloc&) {
                // The taker meets the shortage itself, where it can be reported.
                const std::lock_guard<std::mutex> lock(_mutex);
                _stop = true;
            }
            {
                const std::lock_guard<std::mutex> lock(_mutex);
                _chunks[i] = std::move(chunk);
                _ready[i] = true;
            }
            _made.notify_all();
        }
    }

    std::vector<std::unique_ptr<Block[]>> _chunks;
    std::vector<bool> _ready;
    const size_t _chunk_size;
    size_t _taken = 0;
    size_t _next = 0;
    bool _stop = false;
    std::mutex _mutex;
    std::condition_variable _made;
    std::condition_variable _wanted;
    std::vector<std::thread> _workers;
};

// Where the series of one results object take their blocks from, in order.
// A reader fills the same position of every cross-section in turn, so the
// blocks of one position range lie together in memory instead of a page
// apart, and none costs an allocation of its own.
template <class T> class BlockPool {
public:
    using Block = SeriesBlock<T>;

    Block* make()
    {
        if (_used == chunk) {
            std::unique_ptr<Block[]> next = _ahead && !_ahead->empty() ? _ahead->take() : nullptr;
            _chunks.push_back(next ? std::move(next) : std::unique_ptr<Block[]>(new Block[chunk]));
            _used = 0;
        }
        return &_chunks.back()[_used++];
    }

    // Starts making about `blocks` blocks beside the caller, for a reader
    // that knows how many it will need at most; `done` drops those it did
    // not take.
    void prepare(size_t blocks) { _ahead = std::make_unique<ChunksAhead<Block>>((blocks + chunk - 1) / chunk, chunk); }
    void done() { _ahead.reset(); }

private:
    static constexpr size_t chunk = 1024;
    std::vector<std::unique_ptr<Block[]>> _chunks;
    size_t _used = chunk;
    std::unique_ptr<ChunksAhead<Block>> _ahead;
};

// Values by time position, a block at a time: a series never moves what it
// holds, so a long run costs no reallocation peak, and a far position costs
// a null pointer per block skipped.
template <class T> class ValueSeries {
public:
    using Block = SeriesBlock<T>;
    static constexpr int block_size = Block::size;

    explicit ValueSeries(std::shared_ptr<BlockPool<T>> pool)
        : _pool(std::move(pool))
    {
    }

    // The block of positions [index * block_size, (index + 1) * block_size),
    // made when missing: bulk writers keep it for a run of positions.
    Block& block(size_t index)
    {
        // Positions mostly come in order: the next block is the common case.
        if (index == _blocks.size())
            _blocks.push_back(nullptr);
        else if (index > _blocks.size())
            _blocks.resize(index + 1, nullptr);
        if (!_blocks[index])
            _blocks[index] = _pool->make();
        return *_blocks[index];
    }

    // Room for the blocks of `positions` positions, for a reader that knows
    // how many it will fill: the index of blocks then grows without spare.
    void reserve(size_t positions) { _blocks.reserve((positions + block_size - 1) / block_size); }

    void set(int position, T value)
    {
        block(size_t(position) / block_size).set(unsigned(position) % block_size, value);
    }

    bool has(int position) const
    {
        const Block* b = block_of(position);
        return b && b->has(unsigned(position) % block_size);
    }

    std::optional<T> get(int position) const
    {
        if (!has(position))
            return std::nullopt;
        return block_of(position)->values[unsigned(position) % block_size];
    }

private:
    const Block* block_of(int position) const
    {
        const size_t b = size_t(position) / block_size;
        return position >= 0 && b < _blocks.size() ? _blocks[b] : nullptr;
    }

    std::shared_ptr<BlockPool<T>> _pool;
    std::vector<Block*> _blocks;
};
