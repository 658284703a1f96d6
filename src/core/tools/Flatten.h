/*
 * Concatenates nested vectors, running the work through a shared timer.
 */
#pragma once

#include "core/tools/Timers.h"

#include <vector>

Timer& flatten_timer();

// The inner lists one after the other, in order.
template <class T> std::vector<T> flatten(const std::vector<std::vector<T>>& lists)
{
    auto result = flatten_timer()([&] {
        std::vector<T> all;
        size_t size = 0;
        for (const auto& inner : lists)
            size += inner.size();
        all.reserve(size);
        for (const auto& inner : lists)
            all.insert(all.end(), inner.begin(), inner.end());
        return all;
    });
    // The timer call gives back a result that may be absent; an empty vector then stands in for
    // it.
    return result ? std::move(*result) : std::vector<T>();
}
