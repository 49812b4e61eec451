/*
 * Blocks SIGTERM and SIGINT for the constructing thread and waits for them on a watcher thread,
 * which keeps calling the stop callback until Finished marks the end and joins it; the destructor
 * runs the same Finished.
 */
#include "ShutdownSignals.h"

#include <pthread.h>

namespace vantrel::service {

ShutdownSignals::ShutdownSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGTERM);
    sigaddset(&signals_, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
    Finished();
}

void ShutdownSignals::Watch(std::function<void()> stop) {
    watcher_ = std::thread([this, stop = std::move(stop)] {
        int signal = 0;
        sigwait(&signals_, &signal);
        std::unique_lock lock(mutex_);
        // wait_for releases the lock between attempts, which is what lets Finished take it and set
        // the flag.
        while (!finished_) {
            stop();
            finishedChanged_.wait_for(lock, kRetryInterval);
        }
    });
}

void ShutdownSignals::Finished() {
    if (!watcher_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
    // Ends the watcher's wait when the server stopped without a signal.
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
}

} // namespace vantrel::service
