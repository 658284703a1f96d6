#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
            _chunks.emplace_back(new Block[chunk]);
            _used = 0;
        }
        return &_chunks.back()[_used++];
    }

private:
    static constexpr size_t chunk = 1024;
    std::vector<std::unique_ptr<Block[]>> _chunks;
    size_t _used = chunk;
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
