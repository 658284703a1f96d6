#pragma once

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

// Element i goes where keys[i] sorts, ascending; equal keys keep their
// order. `keys` has at least as many entries as `items`.
template <class T> void stable_reorder(std::vector<T>& items, const std::vector<int>& keys)
{
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}
