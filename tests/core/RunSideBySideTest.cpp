/*
 * Tests RunSideBySide, which takes a flag and two callables. When the flag is set and the shared
 * helper thread is free, the first callable runs on the helper and the second on the caller.
 * Otherwise both run on the caller. Each callable records its thread id to show where it ran. The
 * tests also check that a helper held through TryStart keeps both callables on the caller. An
 * exception from either side leaves only after the helper has finished the other, and the helper
 * is then free again.
 */
#include "core/support/RunSideBySide.h"

#include "core/support/HelperThread.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace vantrel {
namespace {

struct Threads {
    std::thread::id first;
    std::thread::id second;
};

Threads RunRecordingThreads(bool worthSharing) {
    Threads threads;
    RunSideBySide(
        worthSharing, [&] { threads.first = std::this_thread::get_id(); },
        [&] { threads.second = std::this_thread::get_id(); });
    return threads;
}

TEST(RunSideBySideTest, TheFirstRunsOnTheHelperOnlyWhenWorthSharing) {
    const Threads shared = RunRecordingThreads(true);
    EXPECT_NE(shared.first, std::this_thread::get_id());
    // A default thread id would mean the first callable never ran.
    EXPECT_NE(shared.first, std::thread::id());
    EXPECT_EQ(shared.second, std::this_thread::get_id());

    const Threads alone = RunRecordingThreads(false);
    EXPECT_EQ(alone.first, std::this_thread::get_id());
    EXPECT_EQ(alone.second, std::this_thread::get_id());
}

TEST(RunSideBySideTest, BothRunHereWhileAnotherCallerHoldsTheHelper) {
    std::promise<void> release;
    // The holder keeps the helper busy until the promise is set, so the call below cannot take it.
    auto holder = HelperThread::Shared().TryStart([gate = release.get_future().share()] { gate.wait(); });
    ASSERT_TRUE(holder);
    const Threads threads = RunRecordingThreads(true);
    release.set_value();
    holder->Wait();
    EXPECT_EQ(threads.first, std::this_thread::get_id());
    EXPECT_EQ(threads.second, std::this_thread::get_id());
}

// Either side failing leaves with its exception, and never while the helper still runs the other.
TEST(RunSideBySideTest, AFailureLeavesOnlyOnceBothHaveEnded) {
    for (const bool firstFails : {true, false}) {
        std::atomic<bool> firstEnded = false;
        const auto first = [&] {
            // The pause keeps the first callable running after the second throws, so an exception
            // leaving early would be caught by the check on firstEnded.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            firstEnded = true;
            if (firstFails)
                throw std::runtime_error("first failed");
        };
        const auto second = [&] {
            if (!firstFails)
                throw std::logic_error("second failed");
        };
        if (firstFails)
            EXPECT_THROW(RunSideBySide(true, first, second), std::runtime_error);
        else
            EXPECT_THROW(RunSideBySide(true, first, second), std::logic_error);
        EXPECT_TRUE(firstEnded) << (firstFails ? "first" : "second") << " failing";
        // TryStart gives a handle only when the helper is free, so this shows the failure released
        // it.
        EXPECT_TRUE(HelperThread::Shared().TryStart([] {})) << "the helper is free again";
    }
}

} // namespace
} // namespace vantrel
