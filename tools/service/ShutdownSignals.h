#pragma once

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

namespace vantrel::service {

// Turns SIGTERM and SIGINT into a clean stop. The signals are blocked in every thread and taken by
// one watching thread, so the stop runs as ordinary code rather than inside a signal handler.
class ShutdownSignals {
public:
    // Blocks the signals; construct it before any other thread starts so that all inherit the mask.
    ShutdownSignals();
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    // Once a signal arrives, calls stop until Finished: a stop that lands before the server's loop
    // has begun is ignored by the server, so it is repeated.
    void Watch(std::function<void()> stop);

    // The server has ended: wakes the watcher when no signal came and waits for it.
    void Finished();

private:
    static constexpr std::chrono::milliseconds kRetryInterval{20};

    sigset_t signals_{};
    std::thread watcher_;
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = false;
};

} // namespace vantrel::service
