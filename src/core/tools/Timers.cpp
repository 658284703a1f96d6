/*
 * Keeps one running total and call count per Timer and writes them, with errors and call traces,
 * to the log. A Timer registers itself when constructed, each finished call then adds to its row
 * through record(), and display_timers() prints a sorted copy taken by timer_entries(). The rows
 * live in one table keyed by the Timer's address and guarded by one mutex, which callers of
 * entry_of() must already hold.
 */
#include "core/tools/Timers.h"

#include <QDateTime>

#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>

namespace {

struct Tables {
    std::mutex mutex;
    std::map<const Timer*, TimerEntry> entries;
};

// The table is built on first use rather than as a plain global, because Timers at namespace scope
// in other source files may be constructed before this file's own globals.
Tables& tables()
{
    static Tables t;
    return t;
}

// Finds the timer's row or adds one with zero total and calls. Call it with the mutex held; the
// reference stays valid while other rows are added, but not past reset_timers(). Two Timers with
// the same module and function names still get separate rows, since the key is the address.
TimerEntry& entry_of(const Timer* timer)
{
    auto& entries = tables().entries;
    auto it = entries.find(timer);
    if (it == entries.end())
        it = entries
                 .emplace(
                     timer, TimerEntry { QString::fromLatin1(timer->module()), QString::fromLatin1(timer->function()) })
                 .first;
    return it->second;
}

}

// Only the two pointers are kept, so the texts must live as long as the Timer; string literals do.
Timer::Timer(const char* module, const char* function)
    : _module(module)
    , _function(function)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    entry_of(this);
}

void Timer::record(std::chrono::steady_clock::time_point start)
{
    // The elapsed time is taken before the lock, so waiting for another thread's update is not
    // counted.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::lock_guard<std::mutex> lock(tables().mutex);
    TimerEntry& e = entry_of(this);
    e.total += elapsed;
    e.calls += 1;
}

void Timer::report(const QString& error) const
{
    // The line's level already says "ERROR": a tag of its own in the text would say it twice.
    logger::error(logger_color_red() + error + logger_color_reset());
    // Without debug output the texts and the stack trace below are not built at all.
    if (!logger::enabled_for(LogLevel::Debug))
        return;
    logger::debug(QStringLiteral("[") + QString::fromLatin1(_module) + QLatin1Char('.') + logger_color_green()
        + QString::fromLatin1(_function) + logger_color_reset() + QStringLiteral("]: ") + logger_color_red() + error
        + logger_color_reset());
    logger::debug(logger_color_blue() + error + logger_color_reset() + QLatin1Char('\n') + logger_color_red()
        + current_stack_trace() + logger_color_reset());
}

QString trace_time()
{
    // asctime's layout without its line feed, e.g. "Sun Dec 20 20:31:00 2026".
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    return QString::fromLatin1(text);
}

QString trace_value(const QString& v) { return v; }
// 17 significant digits are enough to read the same double back: 0.1 becomes
// "0.10000000000000001".
QString trace_value(double v) { return QString::number(v, 'g', 17); }
QString trace_value(long long v) { return QString::number(v); }

QString trace_line(const char* kind, const char* module, const char* function, const QString& rest)
{
    return QStringLiteral("[") + logger_color_blue() + QStringLiteral("TRACE") + logger_color_reset()
        + QStringLiteral("][") + trace_time() + QStringLiteral("] ") + QString::fromLatin1(kind) + QLatin1Char(' ')
        + QString::fromLatin1(module) + QLatin1Char('.') + logger_color_green() + QString::fromLatin1(function)
        + logger_color_reset() + rest;
}

QVector<TimerEntry> timer_entries()
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    QVector<TimerEntry> result;
    for (const auto& [timer, entry] : tables().entries)
        result.push_back(entry);
    // Timers with equal totals, such as those never called, keep the table's order.
    std::stable_sort(
        result.begin(), result.end(), [](const TimerEntry& a, const TimerEntry& b) { return a.total > b.total; });
    return result;
}

void display_timers()
{
    const QVector<TimerEntry> entries = timer_entries();
    // Width of the longest module and function name together, without the dot between them.
    int w = 0;
    for (const TimerEntry& e : entries)
        w = std::max(w, int(e.module.size() + e.function.size()));

    logger::debug(QStringLiteral(" +--") + logger_color_blue() + QStringLiteral("Timers") + logger_color_reset()
        + QString(w + 26, QLatin1Char('-')) + QLatin1Char('+'));
    for (const TimerEntry& e : entries)
        logger::debug(QStringLiteral(" | ") + logger_color_blue() + e.module + logger_color_reset() + QLatin1Char('.')
            + logger_color_green() + e.function.leftJustified(w - int(e.module.size())) + logger_color_reset()
            + QStringLiteral(" | ") + QStringLiteral("%1").arg(e.total, 10, 'f', 6) + QStringLiteral(" sec | ")
            + QStringLiteral("%1").arg(e.calls, 5) + QStringLiteral(" calls |"));
    logger::debug(QStringLiteral(" +--") + QString(w + 32, QLatin1Char('-')) + QLatin1Char('+'));
}

// Removes the rows rather than zeroing them, so a timer is missing from the report until its next
// call makes entry_of() add it again.
void reset_timers()
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    tables().entries.clear();
}
