#include "support/AtomicFileBatch.h"

#include "support/FileIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace vantrel {
namespace {

Error WriteError(const std::filesystem::path& path, int error) {
    return MakeError(ErrorCode::WriteFailed, path.string() + ": " + std::strerror(error));
}

// Flushes the whole file system holding the folder: one flush covers every file written there,
// where a flush per file would wait for the disk once per file.
std::expected<void, Error> FlushFileSystemOf(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(WriteError(folder, errno));
    const bool flushed = ::syncfs(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!flushed)
        return std::unexpected(WriteError(folder, error));
    return {};
}

} // namespace

AtomicFileBatch::~AtomicFileBatch() {
    RemoveFrom(0);
}

std::expected<void, Error> AtomicFileBatch::Add(const std::filesystem::path& target, std::string_view bytes) {
    auto file = CreateFileBeside(target);
    if (!file)
        return std::unexpected(file.error());
    const bool written = WriteAll(file->fd, bytes);
    const int writeError = errno;
    const bool closed = ::close(file->fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(file->path.c_str());
        return std::unexpected(WriteError(target, error));
    }
    pending_.push_back(Pending{std::move(file->path), target});
    return {};
}

std::expected<void, AtomicFileBatch::Failure> AtomicFileBatch::Commit() {
    if (auto flushed = FlushToDisk(); !flushed) {
        RemoveFrom(0);
        return std::unexpected(Failure{0, std::move(flushed.error())});
    }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (::rename(pending_[i].temporary.c_str(), pending_[i].target.c_str()) != 0) {
            Failure failure{i, WriteError(pending_[i].target, errno)};
            RemoveFrom(i);
            return std::unexpected(std::move(failure));
        }
    }
    pending_.clear();
    return {};
}

std::expected<void, Error> AtomicFileBatch::FlushToDisk() const {
    std::set<std::filesystem::path> folders;
    for (const Pending& file : pending_)
        folders.insert(file.target.parent_path());
    for (const std::filesystem::path& folder : folders)
        if (auto flushed = FlushFileSystemOf(folder.empty() ? "." : folder); !flushed)
            return flushed;
    return {};
}

void AtomicFileBatch::RemoveFrom(std::size_t first) {
    for (std::size_t i = first; i < pending_.size(); ++i)
        ::unlink(pending_[i].temporary.c_str());
    pending_.clear();
}

} // namespace vantrel
