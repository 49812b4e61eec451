#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace vantrel {

// A second thread kept waiting for work, for a task that shares its work with one more thread and
// is short enough that starting a thread for it would cost a good part of what sharing saves. It
// runs one job at a time; a caller that finds it busy does the work alone.
class HelperThread {
public:
    // A job started on the helper. It must end before what it uses goes away: Wait, or the
    // destructor, waits for it.
    class Job {
    public:
        explicit Job(HelperThread& helper)
            : helper_(&helper) {}
        Job(Job&& other) noexcept
            : helper_(std::exchange(other.helper_, nullptr)) {}
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;
        Job& operator=(Job&&) = delete;
        ~Job();

        // Waits for the job to end and rethrows what it threw.
        void Wait();

    private:
        HelperThread* helper_;
    };

    HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // The program's helper, started on first use and stopped at exit.
    static HelperThread& Shared();
    // Whether the program's helper has been started, so that handing it work costs no thread start.
    static bool SharedIsRunning();

    // Starts work on the helper; nothing, and work not run, while another caller's job holds it.
    std::optional<Job> TryStart(std::function<void()> work);

private:
    void Serve(const std::stop_token& stop);
    // Waits for the current job to end and frees the helper for the next caller; what the job
    // threw, if anything.
    std::exception_ptr Finish();

    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool taken_ = false;
    bool running_ = false;
    std::function<void()> work_;
    std::exception_ptr failure_;
    // Last, so that the thread starts once everything it uses is built and is stopped first.
    std::jthread thread_;
};

} // namespace vantrel
