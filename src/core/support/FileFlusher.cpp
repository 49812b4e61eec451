/*
 * Worker threads take fds from a queue guarded by one mutex, and one condition variable announces
 * every change: new work, a closed file, or stopping. open_ counts files from hand-over until
 * close, limiting Flush and releasing Wait. Fail keeps the lowest failing index.
 */
#include "core/support/FileFlusher.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vantrel {

FileFlusher::FileFlusher(std::size_t threads, std::size_t maxOpen)
    : maxOpen_(maxOpen) {
    for (std::size_t i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

FileFlusher::~FileFlusher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void FileFlusher::Flush(int fd, std::size_t index) {
    // Started now, the writing to disk goes on while the next files are made.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    std::unique_lock lock(mutex_);
    // The counter rises before any worker is woken, so the limit holds even while files still sit
    // in the queue.
    changed_.wait(lock, [this] { return open_ < maxOpen_; });
    queue_.push_back(Pending{fd, index});
    ++open_;
    lock.unlock();
    changed_.notify_all();
}

std::optional<FileFlusher::Failure> FileFlusher::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return open_ == 0; });
    return failure_;
}

void FileFlusher::Work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // When stopping, workers first empty the queue, so the destructor still flushes every file
        // handed over.
        if (queue_.empty())
            return;
        const Pending file = queue_.front();
        queue_.pop_front();
        lock.unlock();
        // The size is part of what must be on disk, and fdatasync includes it; times are not.
        const bool flushed = ::fdatasync(file.fd) == 0;
        const int error = errno;
        const bool closed = ::close(file.fd) == 0;
        if (!flushed || !closed)
            Fail(file.index, flushed ? errno : error);
        lock.lock();
        // Counting down only after close means Wait returns with every handed-over descriptor
        // closed.
        --open_;
        lock.unlock();
        changed_.notify_all();
    }
}

void FileFlusher::Fail(std::size_t index, int error) {
    std::lock_guard lock(mutex_);
    if (!failure_ || index < failure_->index)
        failure_ = Failure{index, error};
}

} // namespace vantrel
