/*
 * Opens a file once, with the size taken at open, and reads byte ranges with pread into
 * caller-owned strings. The destructor closes the descriptor, and a moved-from object holds -1 so
 * only one object ever closes it.
 */
#include "core/support/ReadOnlyFile.h"

#include "core/support/HugePages.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vantrel {

std::expected<ReadOnlyFile, Error> ReadOnlyFile::Open(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return std::unexpected(MakeError(ErrorCode::ReadFailed, path.string() + ": is a folder"));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int failure = errno;
        // A missing file maps to FileNotFound; every other open failure is ReadFailed.
        return std::unexpected(MakeError(failure == ENOENT ? ErrorCode::FileNotFound : ErrorCode::ReadFailed,
                                         path.string() + ": " + std::strerror(failure)));
    }
    // Wrapped before fstat so that a failing fstat still closes the descriptor.
    ReadOnlyFile file(fd, 0);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::unexpected(MakeError(ErrorCode::ReadFailed, path.string() + ": " + std::strerror(errno)));
    file.size_ = static_cast<std::size_t>(status.st_size);
    return file;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , size_(other.size_) {}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool ReadOnlyFile::ReadAt(std::size_t offset, std::size_t length, std::string& into) const {
    bool complete = false;
    // Written over without clearing first; the length is passed on from here.
    into.resize_and_overwrite(length, [&](char* data, std::size_t) {
        // Advised before any byte is written, while the buffer's pages may still be fresh.
        PreferHugePages(data, length);
        std::size_t done = 0;
        while (done < length) {
            const ssize_t got = ::pread(fd_, data + done, length - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            // Zero bytes means the file ended early; the loop stops and the string keeps only what
            // was read.
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        complete = done == length;
        return done;
    });
    return complete;
}

} // namespace vantrel
