/*
 * One long-lived thread waits on a condition variable for a single job at a time. TryStart claims
 * the helper and posts the work, and Serve runs it outside the lock and records any exception. A
 * Job's Wait or destructor then calls Finish, which waits for the run to end and frees the helper
 * for the next claim.
 */
#include "core/support/HelperThread.h"

#include <atomic>
#include <utility>

namespace vantrel {

HelperThread::Job::~Job() {
    if (helper_ != nullptr)
        helper_->Finish();
}

void HelperThread::Job::Wait() {
    if (helper_ == nullptr)
        return;
    // Clearing helper_ first keeps the destructor from finishing the job again after a rethrow.
    const std::exception_ptr failure = std::exchange(helper_, nullptr)->Finish();
    if (failure)
        std::rethrow_exception(failure);
}

HelperThread::HelperThread()
    : thread_([this](const std::stop_token& stop) { Serve(stop); }) {}

namespace {

std::atomic<bool> sharedStarted = false;

} // namespace

HelperThread& HelperThread::Shared() {
    static HelperThread helper;
    sharedStarted.store(true, std::memory_order_relaxed);
    return helper;
}

bool HelperThread::SharedIsRunning() {
    return sharedStarted.load(std::memory_order_relaxed);
}

std::optional<HelperThread::Job> HelperThread::TryStart(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        if (taken_)
            return std::nullopt;
        // taken_ stays set until Finish, so a job that has ended but not been waited for still
        // blocks other callers.
        taken_ = true;
        running_ = true;
        work_ = std::move(work);
    }
    changed_.notify_all();
    return Job(*this);
}

void HelperThread::Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // The wait returns false once the jthread is asked to stop, which ends the loop.
    while (changed_.wait(lock, stop, [this] { return static_cast<bool>(work_); })) {
        std::function<void()> work = std::exchange(work_, nullptr);
        lock.unlock();
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // The job's captures are released before the caller is told it ended.
        work = nullptr;
        lock.lock();
        failure_ = failure;
        running_ = false;
        changed_.notify_all();
    }
}

std::exception_ptr HelperThread::Finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !running_; });
    taken_ = false;
    return std::exchange(failure_, nullptr);
}

} // namespace vantrel
