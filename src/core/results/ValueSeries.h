#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

// Values by time position, in fixed blocks: a series grows one block at a
// time and never moves what it holds, so reading a long run costs no
// reallocation peak, and a far position costs a null pointer per block
// skipped, not a value.
template <class T> class ValueSeries {
public:
    static constexpr int block_size = 1024;

    void set(int position, T value)
    {
        const size_t b = size_t(position) / block_size;
        if (b >= _blocks.size())
            _blocks.resize(b + 1);
        if (!_blocks[b])
            _blocks[b] = std::make_unique<Block>();
        Block& block = *_blocks[b];
        const size_t i = size_t(position) % block_size;
        block.values[i] = value;
        block.present.set(i);
    }

    std::optional<T> get(int position) const
    {
        const Block* block = block_of(position);
        const size_t i = size_t(position) % block_size;
        if (!block || !block->present.test(i))
            return std::nullopt;
        return block->values[i];
    }

    bool has(int position) const
    {
        const Block* block = block_of(position);
        return block && block->present.test(size_t(position) % block_size);
    }

    // One past the last position any block can hold.
    int extent() const { return int(_blocks.size()) * block_size; }

private:
    struct Block {
        std::array<T, block_size> values;
        std::bitset<block_size> present;
    };

    const Block* block_of(int position) const
    {
        const size_t b = size_t(position) / block_size;
        return position >= 0 && b < _blocks.size() ? _blocks[b].get() : nullptr;
    }

    std::vector<std::unique_ptr<Block>> _blocks;
};
