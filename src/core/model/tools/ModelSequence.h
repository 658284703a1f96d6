#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

// The edits every model list offers, on one sequence of shared elements.
// Elements are compared by identity.
namespace model_sequence {

template <class T> using Sequence = std::vector<std::shared_ptr<T>>;

template <class T> using Less = std::function<bool(const T&, const T&)>;

template <class T> int index(const Sequence<T>& seq, const std::shared_ptr<T>& element)
{
    const auto it = std::find(seq.begin(), seq.end(), element);
    if (it == seq.end())
        throw std::invalid_argument("element is not in the list");
    return int(it - seq.begin());
}

// A position at or past the end appends.
template <class T> void insert(Sequence<T>& seq, int i, std::shared_ptr<T> element)
{
    const auto at = i < 0 ? 0 : std::min<size_t>(size_t(i), seq.size());
    seq.insert(seq.begin() + std::ptrdiff_t(at), std::move(element));
}

// All given elements must be in the list; nothing is removed otherwise.
template <class T> void remove(Sequence<T>& seq, const Sequence<T>& elements)
{
    for (const auto& e : elements)
        index(seq, e);
    for (const auto& e : elements) {
        const auto it = std::find(seq.begin(), seq.end(), e);
        if (it != seq.end())
            seq.erase(it);
    }
}

// The elements at the given positions, in list order; others are ignored.
template <class T> Sequence<T> at_positions(const Sequence<T>& seq, const std::set<int>& positions)
{
    Sequence<T> chosen;
    for (size_t i = 0; i < seq.size(); ++i)
        if (positions.count(int(i)))
            chosen.push_back(seq[i]);
    return chosen;
}

// Stable in both directions: equal elements keep their order.
template <class T> void sort(Sequence<T>& seq, bool reverse, const Less<T>& less)
{
    std::stable_sort(seq.begin(), seq.end(), [&](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        return reverse ? less(*b, *a) : less(*a, *b);
    });
}

// Swaps i - 1 and i; false outside 1 <= i < size.
template <class T> bool move_up(Sequence<T>& seq, int i)
{
    if (i < 1 || size_t(i) >= seq.size())
        return false;
    std::swap(seq[size_t(i) - 1], seq[size_t(i)]);
    return true;
}

// Swaps i and i + 1; false outside 0 <= i < size - 1.
template <class T> bool move_down(Sequence<T>& seq, int i)
{
    if (i < 0 || size_t(i) + 1 >= seq.size())
        return false;
    std::swap(seq[size_t(i)], seq[size_t(i) + 1]);
    return true;
}

}
