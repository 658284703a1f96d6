/*
 * Checks the rules by which an id counter hands out ids and takes in loaded ones, first in one
 * thread and then under contention. next() and assign(-1) give the value plus one, while take()
 * without an id gives the value itself and then moves on. Known ids can raise the counter but not
 * lower it.
 */
#include "core/model/tools/IdCounter.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(IdCounterTest, OnlyGrows)
{
    IdCounter counter;
    EXPECT_EQ(counter.next(), 1);
    counter.raise_to(9);
    counter.raise_to(4);
    EXPECT_EQ(counter.next(), 10);
    // -1 asks for a new id, so the value goes from 10 to 11. A real id such as 3 is returned as it
    // is and leaves the higher value alone.
    EXPECT_EQ(counter.assign(-1), 11);
    EXPECT_EQ(counter.assign(3), 3);
    EXPECT_EQ(counter.value(), 11);
}

TEST(IdCounterTest, TakeLeavesTheCounterPastBoth)
{
    IdCounter counter;
    EXPECT_EQ(counter.take(std::nullopt), 0);
    EXPECT_EQ(counter.value(), 1);
    // The new value is the larger of the old value and the given id, plus one: 1 and 5 give 6,
    // then 6 and 2 give 7.
    EXPECT_EQ(counter.take(5), 5);
    EXPECT_EQ(counter.value(), 6);
    EXPECT_EQ(counter.take(2), 2);
    EXPECT_EQ(counter.value(), 7);
    EXPECT_EQ(counter.take(std::nullopt), 7);
}

// A worker loading a copy of the study raises the counter while the editor
// hands out ids: no id is given twice and none falls below a loaded one.
TEST(IdCounterTest, ThreadsNeverShareAnId)
{
    IdCounter counter;
    constexpr int per_thread = 20000;
    // Sized before the threads start, so their references stay valid, and each thread fills its
    // own list: only the counter is shared.
    std::vector<std::vector<qint64>> taken(4);
    std::vector<std::thread> threads;
    for (auto& ids : taken)
        threads.emplace_back([&] {
            for (int i = 0; i < per_thread; ++i)
                ids.push_back(counter.next());
        });
    threads.emplace_back([&] {
        for (qint64 id = 0; id < 50000; id += 7)
            counter.raise_to(id);
    });
    for (auto& t : threads)
        t.join();
    std::set<qint64> all;
    for (const auto& ids : taken)
        all.insert(ids.begin(), ids.end());
    // The set drops duplicates, so a single id given twice would make it smaller than 80000.
    EXPECT_EQ(all.size(), size_t(4 * per_thread));
    // 49994 is 7 times 7142, the last id the raising thread passes before its limit of 50000.
    EXPECT_GE(counter.value(), 49994);
    EXPECT_GE(counter.value(), *all.rbegin());
}

}
