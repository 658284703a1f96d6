/*
 * Checks the timers that wrap calls, count them and turn exceptions into log lines, and two small
 * helpers beside them. The timers share one process-wide list, so the order of the tests matters:
 * the first needs a timer not yet called, and the report test empties the list that the earlier
 * ones search.
 */
#include "core/tools/Flatten.h"
#include "core/tools/Logger.h"
#include "core/tools/Timers.h"
#include "support/LogOf.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

Timer sample_timer("tests.timers", "sample_function");
Timer failing_timer("tests.timers", "failing_function");

// The result points into the given list, so the list must outlive it. A caller that uses the
// pointer over several statements keeps the list in a variable; within a single expression a
// temporary is enough.
const TimerEntry* find(const QVector<TimerEntry>& entries, const char* function)
{
    for (const TimerEntry& e : entries)
        if (e.function == QLatin1String(function))
            return &e;
    return nullptr;
}

TEST(Timers, WrappedFunctionsAreListedBeforeTheirFirstCall)
{
    const auto entries = timer_entries();
    const TimerEntry* never_called = find(entries, "failing_function");
    ASSERT_NE(never_called, nullptr);
    EXPECT_EQ(never_called->calls, 0);
}

TEST(Timers, CountCallsAndReturnValues)
{
    const auto value = sample_timer([] { return 41 + 1; });
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 42);
    // A function without a return value still gives a result that tests as true, so success can be
    // told from a caught exception.
    EXPECT_TRUE(sample_timer([] {}));
    EXPECT_EQ(find(timer_entries(), "sample_function")->calls, 2);
}

TEST(Timers, AnErrorBecomesLogLinesAndNoValue)
{
    std::optional<int> value;
    const QString text
        = log_of([&] { value = failing_timer([]() -> int { throw std::runtime_error("broken pipe"); }); });

    // The exception does not leave the wrapper: the caller sees an empty optional, and the failed
    // call is counted like any other.
    EXPECT_FALSE(value);
    EXPECT_EQ(find(timer_entries(), "failing_function")->calls, 1);
    // One level tag: the line's own.
    EXPECT_TRUE(text.contains(QStringLiteral("][ERROR] \033[1m\033[31mbroken pipe\033[0m\n")));
    EXPECT_EQ(text.count(QStringLiteral("ERROR")), 1);
    EXPECT_TRUE(text.contains(
        QStringLiteral("[DEBUG] [tests.timers.\033[1m\033[32mfailing_function\033[0m]: \033[1m\033[31mbroken pipe")));
}

TEST(Timers, ReportBoxLayout)
{
    reset_timers();
    // Created after the reset, because the reset removes the entries of existing timers: the list
    // holds just these two at the end.
    static Timer a("m", "fast");
    static Timer b("module", "Class::slow");
    b([] {
        // volatile keeps the compiler from removing the loop, so b takes measurable time and comes
        // before a, which was created first but never runs.
        volatile double x = 0;
        for (int i = 0; i < 200000; ++i)
            x = x + i;
    });

    QStringList lines;
    // Cuts the log prefix up to the level tag and leaves the box as drawn.
    for (const QString& line : log_of([] { display_timers(); }).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.section(QStringLiteral("[DEBUG] "), 1);
    ASSERT_EQ(lines.size(), 4);
    // The widest module name and the widest function name set the column, here 17. Without the
    // colour codes each line is 54 characters: the top is 4 + 6 + 43 + 1, the bottom 4 + 49 + 1.
    // On the line for "m", "fast" is padded to 16 to make up for the shorter module name.
    const int w = 6 + 11; // "module" + "Class::slow"
    const QString blue = QStringLiteral("\033[1m\033[34m"), green = QStringLiteral("\033[1m\033[32m"),
                  reset = QStringLiteral("\033[0m");
    EXPECT_EQ(lines[0], QStringLiteral(" +--") + blue + QStringLiteral("Timers") + reset + QString(w + 26, '-') + '+');
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" | ") + blue + QStringLiteral("module") + reset + '.' + green
        + QStringLiteral("Class::slow") + reset + QStringLiteral(" | ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" sec |     1 calls |")));
    EXPECT_EQ(lines[2],
        QStringLiteral(" | ") + blue + QStringLiteral("m") + reset + '.' + green
            + QStringLiteral("fast").leftJustified(w - 1) + reset
            + QStringLiteral(" |   0.000000 sec |     0 calls |"));
    EXPECT_EQ(lines[3], QStringLiteral(" +--") + QString(w + 32, '-') + '+');
    EXPECT_TRUE(timer_entries().size() == 2);
}

TEST(Flatten, ConcatenatesInOrder)
{
    EXPECT_EQ(flatten<int>({ { 1, 2 }, {}, { 3 } }), (std::vector<int> { 1, 2, 3 }));
    EXPECT_TRUE(flatten<int>({}).empty());
}

TEST(Trace, ReturnsTheValue)
{
    EXPECT_EQ(trace("tests", "answer", QStringLiteral("1, 2"), [] { return 3; }), 3);
}

}
