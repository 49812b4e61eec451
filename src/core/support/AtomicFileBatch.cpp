/*
 * Writes each added file at once to a temporary file beside its target. Committing flushes the
 * file system of each target folder once, then renames the files over their targets in order. Each
 * background run's task holds the future of the run before it and waits on it first. An earlier
 * failure therefore drops the later run's temporary files and is passed on unchanged. handedOver_
 * numbers files across runs, so a Failure index is the file's position in the whole batch.
 */
#include "core/support/AtomicFileBatch.h"

#include "core/support/FileIo.h"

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
    // errno is saved before close, which could overwrite it.
    const int error = errno;
    ::close(fd);
    if (!flushed)
        return std::unexpected(WriteError(folder, error));
    return {};
}

} // namespace

AtomicFileBatch::~AtomicFileBatch() {
    // Waiting first lets a started run finish its renames before anything is removed; only files
    // never handed to a run are deleted here.
    if (background_.valid())
        background_.wait();
    Remove(pending_, 0);
}

std::expected<void, Error> AtomicFileBatch::Add(const std::filesystem::path& target, std::string_view bytes) {
    auto file = CreateFileBeside(target);
    if (!file)
        return std::unexpected(file.error());
    const bool written = WriteAll(file->fd, bytes);
    const int writeError = errno;
    const bool closed = ::close(file->fd) == 0;
    if (!written || !closed) {
        // When writing succeeded the failure came from close, whose errno is current; otherwise
        // the write's saved errno is reported.
        const int error = written ? errno : writeError;
        ::unlink(file->path.c_str());
        return std::unexpected(WriteError(target, error));
    }
    pending_.push_back(Pending{std::move(file->path), target});
    return {};
}

void AtomicFileBatch::CommitAddedInBackground() {
    if (pending_.empty())
        return;
    // Moving the previous future into the task chains the runs, so they are put in place strictly
    // one after another.
    background_ = std::async(std::launch::async, [before = std::move(background_), run = TakeAdded()]() mutable {
        if (before.valid()) {
            Outcome earlier = before.get();
            if (!earlier) {
                Remove(run.files, 0);
                return earlier;
            }
        }
        return PutInPlace(run);
    });
}

std::expected<void, AtomicFileBatch::Failure> AtomicFileBatch::Commit() {
    const Outcome earlier = background_.valid() ? background_.get() : Outcome{};
    Run run = TakeAdded();
    // Resetting the count makes the next batch number its files from 0 again.
    handedOver_ = 0;
    if (!earlier) {
        Remove(run.files, 0);
        return earlier;
    }
    return PutInPlace(run);
}

AtomicFileBatch::Run AtomicFileBatch::TakeAdded() {
    // first is the count handed over before: after 3 files went to a background run, this run has
    // first 3, so a failure on its second file reports index 4.
    Run run{handedOver_, std::move(pending_)};
    pending_.clear();
    handedOver_ += run.files.size();
    return run;
}

AtomicFileBatch::Outcome AtomicFileBatch::PutInPlace(Run& run) {
    // The set removes duplicate folders, so each folder is flushed once however many files it
    // holds.
    std::set<std::filesystem::path> folders;
    for (const Pending& file : run.files)
        folders.insert(file.target.parent_path());
    for (const std::filesystem::path& folder : folders) {
        // A target with no folder part lies in the current directory.
        if (auto flushed = FlushFileSystemOf(folder.empty() ? "." : folder); !flushed) {
            Remove(run.files, 0);
            return std::unexpected(Failure{run.first, std::move(flushed.error())});
        }
    }
    for (std::size_t i = 0; i < run.files.size(); ++i) {
        if (::rename(run.files[i].temporary.c_str(), run.files[i].target.c_str()) != 0) {
            Failure failure{run.first + i, WriteError(run.files[i].target, errno)};
            // Files before i are already renamed and have no temporary name left; the failed file
            // and those after it are unlinked.
            Remove(run.files, i);
            return std::unexpected(std::move(failure));
        }
    }
    return {};
}

void AtomicFileBatch::Remove(const std::vector<Pending>& files, std::size_t from) {
    for (std::size_t i = from; i < files.size(); ++i)
        ::unlink(files[i].temporary.c_str());
}

} // namespace vantrel
