#pragma once

#include "core/tools/Logger.h"

#include <QString>
#include <QVector>

#include <chrono>
#include <optional>
#include <type_traits>
#include <utility>

// A timed function: declared once at namespace scope, so it is in the timer
// report from program start, even when it is never called. Calling it runs
// the body, adds its time and call to the tables and turns an error into the
// logged lines and an empty result.
class Timer {
public:
    Timer(const char* module, const char* function);

    template <class F>
    auto operator()(F&& body)
        -> std::optional<std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, bool, std::invoke_result_t<F>>>
    {
        using R = std::invoke_result_t<F>;
        const auto start = std::chrono::steady_clock::now();
        try {
            if constexpr (std::is_void_v<R>) {
                std::forward<F>(body)();
                record(start);
                return true;
            } else {
                R value = std::forward<F>(body)();
                record(start);
                return value;
            }
        } catch (const std::exception& e) {
            report(QString::fromUtf8(e.what()));
        } catch (...) {
            report(QStringLiteral("unknown error"));
        }
        record(start);
        return std::nullopt;
    }

    const char* module() const { return _module; }
    const char* function() const { return _function; }

private:
    void record(std::chrono::steady_clock::time_point start);
    void report(const QString& error) const;

    const char* _module;
    const char* _function;
};

QString trace_time();
QString trace_value(const QString& v);
QString trace_value(double v);
QString trace_value(long long v);
inline QString trace_value(int v) { return trace_value(static_cast<long long>(v)); }
inline QString trace_value(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
QString trace_line(const char* kind, const char* module, const char* function, const QString& rest);

// A debugging aid: logs the call with its arguments and the returned value;
// errors pass through.
template <class F> auto trace(const char* module, const char* function, const QString& arguments, F&& body)
{
    logger::debug(trace_line("Call", module, function, QLatin1Char('(') + arguments + QLatin1Char(')')));
    auto value = std::forward<F>(body)();
    logger::debug(trace_line("Return", module, function, QStringLiteral(": ") + trace_value(value)));
    return value;
}

// Writes the timer report at debug level, largest total first.
void display_timers();
void reset_timers();

struct TimerEntry {
    QString module;
    QString function;
    double total = 0.0;
    long long calls = 0;
};
QVector<TimerEntry> timer_entries();
