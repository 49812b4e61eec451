#include "core/support/FileFlush.h"

#include "core/support/ParallelFor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace vantrel {
namespace {

// Enough flushes waiting at once that the disk's cache flushes merge; measured on ext4, a set of
// 10,000 small files, their data not yet written, took about 0.1 s with 32 threads, 0.7 s with one.
constexpr std::size_t kMaxThreads = 32;
// Fewer files than this a thread are not worth a thread.
constexpr std::size_t kFilesPerThread = 16;

// 0 or the errno of the failure.
int FlushFile(int folderFd, const std::string& name) {
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The size is part of what must be on disk, and fdatasync includes it; times are not.
    const int error = ::fdatasync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

std::optional<FlushFailure> FlushFiles(int folderFd, const std::vector<std::string>& names) {
    std::mutex mutex;
    std::optional<FlushFailure> failure;
    const std::size_t threads = std::clamp<std::size_t>(names.size() / kFilesPerThread, 1, kMaxThreads);
    ParallelFor(names.size(), threads, [&](std::size_t i) {
        if (const int error = FlushFile(folderFd, names[i]); error != 0) {
            std::lock_guard lock(mutex);
            if (!failure || i < failure->index)
                failure = FlushFailure{i, error};
        }
    });
    return failure;
}

} // namespace vantrel
