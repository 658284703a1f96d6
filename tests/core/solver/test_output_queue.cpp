/*
 * Lets one thread put 20000 numbered items while the test takes them out, and checks that none is
 * lost, repeated or moved.
 */
#include "core/solver/OutputQueue.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// A reader thread fills the queue while the run window drains it.
TEST(OutputQueue, OneProducerAndOneConsumerKeepEveryItemInOrder)
{
    OutputQueue queue;
    constexpr int count = 20000;
    std::thread producer([&] {
        for (int i = 0; i < count; ++i)
            queue.put(i % 2 ? LogItem(QString::number(i)) : LogItem(i));
    });
    int next = 0;
    while (next < count) {
        // The call does not wait: it gives nothing while the producer lags behind, and the loop
        // asks again.
        const auto item = queue.get();
        if (!item)
            continue;
        if (next % 2)
            ASSERT_EQ(std::get<QString>(*item), QString::number(next));
        else
            ASSERT_EQ(std::get<int>(*item), next);
        ++next;
    }
    producer.join();
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.get());
}

}
