#pragma once

#include <QString>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>

// A log item of a run: a text line, or the integer exit code of a step.
using LogItem = std::variant<QString, int>;

// First in, first out. Result readers fill it from a worker thread while the
// run window drains it on the GUI thread, hence the lock.
class OutputQueue {
public:
    void put(LogItem item);
    // The oldest item; none when the queue is empty.
    std::optional<LogItem> get();
    bool empty() const;
    std::size_t size() const;

private:
    mutable std::mutex _mutex;
    std::deque<LogItem> _items;
};
