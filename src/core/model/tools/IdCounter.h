#pragma once

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <optional>

// A class-wide id counter that only grows. A check worker loads a second
// copy of the study on its own thread while the editor may add objects, so
// every change is one atomic step.
class IdCounter {
public:
    qint64 value() const { return _value.load(); }

    // The next id: the counter plus one, which becomes the counter.
    qint64 next() { return _value.fetch_add(1) + 1; }

    // Makes sure the counter is at least `id`, so a loaded id is never handed out.
    void raise_to(qint64 id)
    {
        qint64 current = _value.load();
        while (current < id && !_value.compare_exchange_weak(current, id)) { }
    }

    // The id of a new object: -1 takes the next id; a given id is kept and
    // the counter raised to it.
    qint64 assign(qint64 id)
    {
        if (id == -1)
            return next();
        raise_to(id);
        return id;
    }

    // For classes whose counter names the next free id: takes `id`, or the
    // counter when none is given, and leaves the counter past both.
    qint64 take(std::optional<qint64> id)
    {
        qint64 current = _value.load();
        qint64 taken;
        do {
            taken = id ? *id : current;
        } while (!_value.compare_exchange_weak(current, std::max(current + 1, taken + 1)));
        return taken;
    }

private:
    std::atomic<qint64> _value { 0 };
};
