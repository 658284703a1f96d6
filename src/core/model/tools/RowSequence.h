#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

// The edits of the value tables (rows held by value, compared by value):
// boundary conditions, lateral contributions, reservoirs.
namespace row_sequence {

// A position at or past the end appends.
template <class Row> void insert(std::vector<Row>& rows, int i, Row row)
{
    const auto at = i < 0 ? 0 : std::min<size_t>(size_t(i), rows.size());
    rows.insert(rows.begin() + std::ptrdiff_t(at), std::move(row));
}

// Many rows in their order; a position at or past the end appends.
template <class Row> void insert_all(std::vector<Row>& rows, int i, std::vector<Row> added)
{
    const auto at = i < 0 ? 0 : std::min<size_t>(size_t(i), rows.size());
    rows.insert(rows.begin() + std::ptrdiff_t(at), std::make_move_iterator(added.begin()),
        std::make_move_iterator(added.end()));
}

// The `count` rows from `i`, as far as they exist.
template <class Row> void remove_range(std::vector<Row>& rows, int i, int count)
{
    const size_t begin = std::min(size_t(std::max(i, 0)), rows.size());
    const size_t end = std::min(begin + size_t(std::max(count, 0)), rows.size());
    rows.erase(rows.begin() + std::ptrdiff_t(begin), rows.begin() + std::ptrdiff_t(end));
}

template <class Row> void remove_positions(std::vector<Row>& rows, const std::set<int>& positions)
{
    std::vector<Row> kept;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!positions.count(int(i)))
            kept.push_back(std::move(rows[i]));
    rows = std::move(kept);
}

// Removes every row equal to one of `removed`.
template <class Row> void remove_equal(std::vector<Row>& rows, const std::vector<Row>& removed)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                   [&](const Row& row) { return std::find(removed.begin(), removed.end(), row) != removed.end(); }),
        rows.end());
}

template <class Row>
void sort(std::vector<Row>& rows, bool reverse, const std::function<bool(const Row&, const Row&)>& less)
{
    std::stable_sort(
        rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return reverse ? less(b, a) : less(a, b); });
}

// Swaps i - 1 and i; false outside 1 <= i < size.
template <class Row> bool move_up(std::vector<Row>& rows, int i)
{
    if (i < 1 || size_t(i) >= rows.size())
        return false;
    std::swap(rows[size_t(i) - 1], rows[size_t(i)]);
    return true;
}

// Swaps i and i + 1; false outside 0 <= i < size - 1.
template <class Row> bool move_down(std::vector<Row>& rows, int i)
{
    if (i < 0 || size_t(i) + 1 >= rows.size())
        return false;
    std::swap(rows[size_t(i)], rows[size_t(i) + 1]);
    return true;
}

}
