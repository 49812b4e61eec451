/*
 * Checks OrderedPipeline::Run, which computes items by index on worker threads and hands each one
 * to a consume callback on the calling thread in index order. Consume returning false stops the
 * sequence. An exception thrown while computing an item is rethrown from Run when that item's turn
 * comes, after every earlier item has been consumed.
 */
#include "core/support/OrderedPipeline.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

// Later items are quicker to compute, so that workers finish them out of order.
std::string SlowerFirst(std::size_t index, std::size_t count) {
    // Every seventh item sleeps 20 microseconds for each item after it; with 500 items, item 0
    // sleeps 10 milliseconds and item 497 only 60 microseconds.
    if (index % 7 == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(20 * (count - index)));
    return "item " + std::to_string(index);
}

TEST(OrderedPipelineTest, ItemsArriveInOrderOnTheCallingThread) {
    constexpr std::size_t kCount = 500;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::string> received;
    OrderedPipeline::Run(
        kCount, [](std::size_t index) { return SlowerFirst(index, kCount); },
        [&](std::size_t index, std::string item) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            // The index must equal the number of items received so far, which shows that no item
            // is skipped or delivered early.
            EXPECT_EQ(index, received.size());
            received.push_back(std::move(item));
            return true;
        });
    ASSERT_EQ(received.size(), kCount);
    for (std::size_t i = 0; i < kCount; ++i)
        EXPECT_EQ(received[i], "item " + std::to_string(i));
}

TEST(OrderedPipelineTest, ConsumeStopsTheSequence) {
    std::vector<std::size_t> received;
    OrderedPipeline::Run(
        1000, [](std::size_t index) { return std::to_string(index); },
        [&](std::size_t index, std::string) {
            received.push_back(index);
            // Returns false at index 9, so items 0 to 9 arrive and no later one does.
            return index < 9;
        });
    EXPECT_EQ(received.size(), 10u);
    EXPECT_EQ(received.back(), 9u);
}

TEST(OrderedPipelineTest, AFailedItemThrowsWhenItsTurnComes) {
    std::vector<std::size_t> received;
    EXPECT_THROW(OrderedPipeline::Run(
                     300,
                     [](std::size_t index) {
                         if (index == 150)
                             throw std::runtime_error("cannot compute");
                         return SlowerFirst(index, 300);
                     },
                     [&](std::size_t index, std::string) {
                         received.push_back(index);
                         return true;
                     }),
                 std::runtime_error);
    // Items 0 to 149 are all consumed before the exception from item 150 leaves Run.
    ASSERT_EQ(received.size(), 150u) << "every item before the failed one arrives";
    EXPECT_EQ(received.back(), 149u);
}

TEST(OrderedPipelineTest, NoItemsMeansNoCalls) {
    bool called = false;
    OrderedPipeline::Run(
        0,
        [&](std::size_t) {
            called = true;
            return std::string();
        },
        [&](std::size_t, std::string) { return called = true; });
    EXPECT_FALSE(called);
}

} // namespace
} // namespace vantrel
