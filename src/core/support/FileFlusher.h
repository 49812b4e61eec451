#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vantrel {

// Flushes files to disk on a few threads of its own while the caller goes on writing others. Each
// file handed over has its writing to disk started at once; a flusher thread then waits for it and
// closes it. Several files waiting together let the file system commit them together, and only the
// files handed over are waited for, never the rest of the file system.
class FileFlusher {
public:
    // A file whose flush failed: its number, as handed over, and the errno.
    struct Failure {
        std::size_t index;
        int error;
    };

    explicit FileFlusher(std::size_t threads = 4, std::size_t maxOpen = 256);
    FileFlusher(const FileFlusher&) = delete;
    FileFlusher& operator=(const FileFlusher&) = delete;
    // Waits for the files handed over.
    ~FileFlusher();

    // Takes over an open file written to the end; waits while maxOpen files are still open, so that
    // a large set never runs out of file descriptors.
    void Flush(int fd, std::size_t index);
    // Waits until every file handed over is flushed and closed: the failure of the lowest number,
    // if any failed.
    std::optional<Failure> Wait();

private:
    struct Pending {
        int fd;
        std::size_t index;
    };

    void Work();
    void Fail(std::size_t index, int error);

    const std::size_t maxOpen_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Pending> queue_;
    // Files handed over and not yet closed.
    std::size_t open_ = 0;
    bool stopping_ = false;
    std::optional<Failure> failure_;
    std::vector<std::thread> threads_;
};

} // namespace vantrel
