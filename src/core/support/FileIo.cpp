#include "core/support/FileIo.h"

#include "core/support/ReadOnlyFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vantrel {
namespace {

// Large enough that a big document goes out in few system calls, small enough to be cheap to
// allocate for a small file.
constexpr std::size_t kWriteBufferSize = 256 * 1024;

// How many names a temporary file tries before giving up, should others be taken.
constexpr int kNameAttempts = 100;

// Six letters or digits, different on every call.
std::string RandomSuffix() {
    static constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::minstd_rand generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string suffix(6, '\0');
    for (char& c : suffix)
        c = kCharacters[pick(generator)];
    return suffix;
}

std::string Describe(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

// Gathers small pieces into large writes to the file; remembers the first failure, after which
// it writes nothing more.
class BufferedFileWriter {
public:
    explicit BufferedFileWriter(int fd)
        : fd_(fd) {
        buffer_.reserve(kWriteBufferSize);
    }

    void Write(std::string_view bytes) {
        if (buffer_.size() + bytes.size() > kWriteBufferSize)
            Flush();
        if (bytes.size() >= kWriteBufferSize)
            Keep(WriteAll(fd_, bytes));
        else
            buffer_.append(bytes);
    }

    // True when every byte reached the file.
    bool Flush() {
        Keep(WriteAll(fd_, buffer_));
        buffer_.clear();
        return error_ == 0;
    }

    int Error() const { return error_; }

private:
    void Keep(bool written) {
        if (!written && error_ == 0)
            error_ = errno;
    }

    int fd_;
    std::string buffer_;
    int error_ = 0;
};

// The file a path names: a link is followed to its target, so that the target is replaced in its
// own folder and the link stays a link.
std::expected<std::filesystem::path, Error> FileNamedBy(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    if (!error)
        return target;
    // A link to a file not made yet names where the file is to be.
    if (error == std::errc::no_such_file_or_directory) {
        const std::filesystem::path linked = std::filesystem::read_symlink(path, error);
        if (!error)
            return linked.is_absolute() ? linked : path.parent_path() / linked;
    }
    return std::unexpected(MakeError(ErrorCode::WriteFailed, path.string() + ": " + error.message()));
}

// Called with the file about to be replaced once its replacement is on disk beside it; a failure
// calls the replacement off.
using BeforeReplacing = std::function<std::expected<void, Error>(const std::filesystem::path& target)>;

// Fills a new file beside path (fill answers 0 or the errno of its failure), flushes it to disk
// and renames it over path. The temporary file never outlives a failure or an exception.
std::expected<void, Error> ReplaceFile(const std::filesystem::path& named, const std::function<int(int fd)>& fill,
                                       const BeforeReplacing& beforeReplacing = {}) {
    const auto target = FileNamedBy(named);
    if (!target)
        return std::unexpected(target.error());
    const std::filesystem::path& path = *target;
    auto file = CreateFileBeside(path);
    if (!file)
        return std::unexpected(file.error());
    int error = 0;
    try {
        error = fill(file->fd);
    } catch (...) {
        ::close(file->fd);
        ::unlink(file->path.c_str());
        throw;
    }
    if (error == 0 && ::fsync(file->fd) != 0)
        error = errno;
    if (::close(file->fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && beforeReplacing) {
        if (auto ready = beforeReplacing(path); !ready) {
            ::unlink(file->path.c_str());
            return ready;
        }
    }
    if (error == 0 && ::rename(file->path.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(file->path.c_str());
        return std::unexpected(MakeError(ErrorCode::WriteFailed, Describe(path, error)));
    }
    return {};
}

// Fills a file with what produce hands the writer; 0 or the errno of the first failed write.
int FillFrom(const std::function<void(const ByteWriter&)>& produce, int fd) {
    BufferedFileWriter writer(fd);
    produce([&writer](std::string_view bytes) { writer.Write(bytes); });
    writer.Flush();
    return writer.Error();
}

// Copies what one open file reads into another; 0 or the errno of the failure.
int CopyInto(int from, int to) {
    std::string buffer(kWriteBufferSize, '\0');
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (!WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got))))
            return errno;
    }
}

Error NoBackup(const std::filesystem::path& file, const std::filesystem::path& backup, const std::string& why) {
    return MakeError(ErrorCode::WriteFailed,
                     "cannot keep " + file.string() + " as " + backup.string() + ", so it was not replaced: " + why);
}

// Gives the file a second name, backup, replacing what is there atomically: a link made beside the
// backup and renamed over it. Answers 0 or the errno of the failure.
int LinkAsBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
    for (int attempt = 0;; ++attempt) {
        const std::string temporary = backup.string() + ".tmp-" + RandomSuffix();
        if (::link(file.c_str(), temporary.c_str()) != 0) {
            if (errno == EEXIST && attempt < kNameAttempts)
                continue;
            return errno;
        }
        if (::rename(temporary.c_str(), backup.c_str()) == 0)
            return 0;
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
}

// File systems without hard links, and a backup on another file system, need a copy instead.
bool LinkRefused(int error) {
    return error == EXDEV || error == EPERM || error == EOPNOTSUPP || error == EMLINK;
}

std::expected<void, Error> CopyAsBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
    const int from = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return std::unexpected(NoBackup(file, backup, std::strerror(errno)));
    auto copied = ReplaceFile(backup, [from](int to) { return CopyInto(from, to); });
    ::close(from);
    if (!copied)
        return std::unexpected(NoBackup(file, backup, copied.error().message));
    return {};
}

// Makes the backup hold what the file holds now. A second name for the same file costs neither
// time nor room, which matters on a full disk; only where that is refused is the file copied.
std::expected<void, Error> KeepAsBackup(const std::filesystem::path& file, const std::filesystem::path& named) {
    struct stat current {};
    if (::stat(file.c_str(), &current) != 0) {
        if (errno == ENOENT)
            return {};
        return std::unexpected(NoBackup(file, named, std::strerror(errno)));
    }
    const auto backup = FileNamedBy(named);
    if (!backup)
        return std::unexpected(backup.error());
    // After a replacement that failed at its very last step the backup is this file already; a
    // rename between two names of one file would do nothing and leave the new name behind.
    struct stat kept {};
    if (::stat(backup->c_str(), &kept) == 0 && kept.st_dev == current.st_dev && kept.st_ino == current.st_ino)
        return {};
    const int error = LinkAsBackup(file, *backup);
    if (error == 0)
        return {};
    if (LinkRefused(error))
        return CopyAsBackup(file, *backup);
    return std::unexpected(NoBackup(file, *backup, std::strerror(error)));
}

} // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::expected<std::string, Error> ReadWholeFile(const std::filesystem::path& path) {
    auto file = ReadOnlyFile::Open(path);
    if (!file)
        return std::unexpected(file.error());
    std::string bytes;
    if (!file->ReadAt(0, file->Size(), bytes))
        return std::unexpected(MakeError(ErrorCode::ReadFailed, path.string() + ": read failed"));
    return bytes;
}

std::expected<FileBeside, Error> CreateFileBeside(const std::filesystem::path& target) {
    // A file being replaced passes its mode on; a new file gets the usual one, less the umask.
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    const mode_t mode = replacing ? existing.st_mode & 07777 : 0644;
    for (int attempt = 0;; ++attempt) {
        std::string path = target.string() + ".tmp-" + RandomSuffix();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST && attempt < kNameAttempts)
            continue;
        if (fd < 0)
            return std::unexpected(MakeError(ErrorCode::WriteFailed, Describe(target, errno)));
        // The umask may have narrowed the mode at creation; a replaced file keeps its own exactly.
        if (replacing)
            ::fchmod(fd, mode);
        return FileBeside{fd, std::move(path)};
    }
}

std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    return ReplaceFile(path, [bytes](int fd) { return WriteAll(fd, bytes) ? 0 : errno; });
}

std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path,
                                               const std::function<void(const ByteWriter&)>& produce) {
    return ReplaceFile(path, [&produce](int fd) { return FillFrom(produce, fd); });
}

std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path, const std::filesystem::path& backup,
                                               const std::function<void(const ByteWriter&)>& produce) {
    return ReplaceFile(
        path, [&produce](int fd) { return FillFrom(produce, fd); },
        [&backup](const std::filesystem::path& target) { return KeepAsBackup(target, backup); });
}

std::size_t RemoveStaleFilesBeside(const std::filesystem::path& folder, std::chrono::seconds age) {
    std::size_t removed = 0;
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const auto mark = name.rfind(".tmp-");
        const bool ours = mark != std::string::npos && mark > 0 && name.size() == mark + 5 + 6 &&
                          std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark) + 5, name.end(),
                                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        if (!ours || !entry.is_regular_file(error))
            continue;
        const auto changed = entry.last_write_time(error);
        if (!error && now - changed >= age && std::filesystem::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

} // namespace vantrel
