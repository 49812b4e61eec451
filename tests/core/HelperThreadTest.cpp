/*
 * Exercises a helper thread that runs one job at a time. TryStart hands back a job handle, or
 * nothing while an earlier job still holds the helper, and Wait blocks until the job ends and
 * rethrows what it threw. A job keeps holding the helper until its handle is waited for or
 * dropped, and dropping a handle also waits for the job to end.
 */
#include "core/support/HelperThread.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace vantrel {
namespace {

TEST(HelperThreadTest, RunsTheJobOnItsOwnThreadAndWaitsForIt) {
    HelperThread helper;
    std::thread::id ranOn;
    bool finished = false;
    // The sleep keeps the job running past TryStart's return, so finished can only be true at the
    // check if Wait really blocked.
    auto job = helper.TryStart([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ranOn = std::this_thread::get_id();
        finished = true;
    });
    ASSERT_TRUE(job);
    job->Wait();
    EXPECT_TRUE(finished);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(HelperThreadTest, AHelperHoldingAJobRefusesOthersUntilItIsWaitedFor) {
    HelperThread helper;
    std::promise<void> release;
    // The job waits on a shared future copied into the lambda, so it keeps running until release
    // is set and the helper stays held for the refused TryStart below.
    auto first = helper.TryStart([gate = release.get_future().share()] { gate.wait(); });
    ASSERT_TRUE(first);
    bool ranSecond = false;
    // The refused job is never run, so ranSecond stays false until the later job sets it.
    EXPECT_FALSE(helper.TryStart([&] { ranSecond = true; }));

    release.set_value();
    first->Wait();
    // A job that has ended still holds the helper until it is waited for.
    auto next = helper.TryStart([&] { ranSecond = true; });
    ASSERT_TRUE(next);
    next->Wait();
    EXPECT_TRUE(ranSecond);
}

TEST(HelperThreadTest, WaitRethrowsWhatTheJobThrewAndTheHelperServesOn) {
    HelperThread helper;
    auto failing = helper.TryStart([] { throw std::runtime_error("job failed"); });
    ASSERT_TRUE(failing);
    // The exception crosses from the helper thread into Wait, and the next TryStart shows the
    // helper still accepts work afterwards.
    EXPECT_THROW(failing->Wait(), std::runtime_error);

    int answer = 0;
    auto next = helper.TryStart([&] { answer = 42; });
    ASSERT_TRUE(next);
    EXPECT_NO_THROW(next->Wait());
    EXPECT_EQ(answer, 42);
}

// A caller leaving early, by an exception say, must not return while the job still uses its
// locals.
TEST(HelperThreadTest, DroppingAJobWaitsForItToEnd) {
    HelperThread helper;
    // Atomic because the helper thread writes it while this thread reads it after the handle is
    // gone.
    std::atomic<bool> finished = false;
    {
        auto job = helper.TryStart([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            finished = true;
        });
        ASSERT_TRUE(job);
    }
    // The handle's end at the closing brace had to wait out the 30 ms sleep, or this would still
    // be false.
    EXPECT_TRUE(finished);
    // The temporary handle is dropped at the end of the statement; TryStart succeeding shows the
    // dropped job released the helper.
    EXPECT_TRUE(helper.TryStart([] {}));
}

} // namespace
} // namespace vantrel
