/*
 * Passes log items between threads, each method holding the mutex for its whole body.
 */
#include "core/solver/OutputQueue.h"

void OutputQueue::put(LogItem item)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _items.push_back(std::move(item));
}

std::optional<LogItem> OutputQueue::get()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Tested under the same lock as the removal, so no other reader can take the last item in
    // between.
    if (_items.empty())
        return std::nullopt;
    LogItem item = std::move(_items.front());
    _items.pop_front();
    return item;
}

bool OutputQueue::empty() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _items.empty();
}

std::size_t OutputQueue::size() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _items.size();
}
