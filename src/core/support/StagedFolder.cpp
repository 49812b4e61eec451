#include "core/support/StagedFolder.h"

#include "core/support/FileFlush.h"
#include "core/support/FileIo.h"
#include "core/support/ParallelFor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {
namespace {

// Flushes a folder, so that the names made or changed in it are on disk.
bool FlushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// File systems without hard links refuse a second name; the entry is then moved instead.
bool LinkRefused(int error) {
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == EXDEV;
}

// File systems that cannot exchange two names in one step.
bool ExchangeUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// How many removals wait for the disk at once. A file system that discards the blocks of each file
// as it is removed makes every removal wait for the disk; measured on such an ext4, 5,000 files went
// 2 to 9 times sooner on 8 threads than on one.
constexpr std::size_t kRemovalThreads = 8;

// Removes a folder and everything in it, the files in it on several threads.
void RemoveFolder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (!entry.is_directory(error))
            files.push_back(entry.path().filename().string());
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ParallelFor(files.size(), kRemovalThreads, [&](std::size_t i) { ::unlinkat(fd, files[i].c_str(), 0); });
        ::close(fd);
    }
    std::filesystem::remove_all(folder, error);
}

// A fresh folder (or, after a swap without exchange, an old one) is this old at least when a crash
// or a kill left it behind: one still being written changes with every file made in it.
constexpr std::chrono::minutes kLeftoverAge{10};

// "<folder>.tmp-XXXXXX", or that followed by "-old".
bool IsStagingName(std::string_view name, std::string_view folder) {
    const std::string prefix = std::string(folder) + ".tmp-";
    if (!name.starts_with(prefix))
        return false;
    std::string_view suffix = name.substr(prefix.size());
    if (suffix.ends_with("-old"))
        suffix.remove_suffix(4);
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(),
                                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A crash between moving the folder's own folders into the fresh one and the swap leaves them there:
// they go back, unless the folder has something of that name again.
void ReturnFolders(const std::filesystem::path& leftover, const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(leftover, error)) {
        const std::filesystem::path back = folder / entry.path().filename();
        struct stat existing {};
        if (entry.is_directory(error) && ::lstat(back.c_str(), &existing) != 0)
            ::rename(entry.path().c_str(), back.c_str());
    }
}

// Removes what runs cut off by a crash or a kill left beside the folder.
void RemoveLeftovers(const std::filesystem::path& folder) {
    std::error_code error;
    const std::string name = folder.filename().string();
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::filesystem::path parent = folder.parent_path().empty() ? "." : folder.parent_path();
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        if (!IsStagingName(entry.path().filename().string(), name) || !entry.is_directory(error))
            continue;
        const auto changed = entry.last_write_time(error);
        if (!error && now - changed >= kLeftoverAge)
            leftovers.push_back(entry.path());
    }
    for (const auto& leftover : leftovers) {
        ReturnFolders(leftover, folder);
        RemoveFolder(leftover);
    }
}

} // namespace

StagedFolder::StagedFolder(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

StagedFolder::~StagedFolder() {
    Discard();
}

bool StagedFolder::Blocked(const std::string& name) const {
    const std::filesystem::path path = folder_ / name;
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISDIR(entry.st_mode))
        return false;
    std::error_code error;
    return !std::filesystem::is_empty(path, error) || error;
}

std::expected<void, Error> StagedFolder::Add(const std::string& name, std::string_view bytes) {
    if (staging_.empty()) {
        if (auto created = CreateStaging(); !created)
            return created;
    }
    // A name added twice keeps the later bytes, as a file written twice would.
    const int fd = ::openat(stagingFd_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::unexpected(Failed(folder_ / name, errno));
    if (!WriteAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        ::unlinkat(stagingFd_, name.c_str(), 0);
        return std::unexpected(Failed(folder_ / name, error));
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlinkat(stagingFd_, name.c_str(), 0);
        return std::unexpected(Failed(folder_ / name, error));
    }
    positions_[name] = names_.size();
    names_.push_back(name);
    return {};
}

std::expected<void, StagedFolder::Failure> StagedFolder::Commit() {
    if (staging_.empty())
        return {};
    std::size_t failedAt = names_.size();
    Error failure{ErrorCode::WriteFailed, {}};
    if (const auto unflushed = FlushFiles(stagingFd_, names_)) {
        failedAt = unflushed->index;
        failure = Failed(folder_ / names_[failedAt], unflushed->error);
    }
    // What the folder holds beside the new files must come along, or the swap would lose it.
    const auto entries = EntriesOfFolder();
    if (!entries) {
        Discard();
        return std::unexpected(Failure{0, entries.error()});
    }
    if (const std::size_t blocked = FirstBlocked(*entries); blocked < failedAt) {
        failedAt = blocked;
        failure = Failed(folder_ / names_[blocked], EISDIR);
    }
    DropFrom(failedAt);
    auto swapped = CarryOver(*entries);
    if (swapped)
        swapped = Swap();
    if (!swapped) {
        TakeBackCarried();
        Discard();
        return std::unexpected(Failure{0, std::move(swapped.error())});
    }
    Discard();
    if (!failure.message.empty())
        return std::unexpected(Failure{failedAt, std::move(failure)});
    return {};
}

std::expected<void, Error> StagedFolder::CreateStaging() {
    RemoveLeftovers(folder_);
    std::string path = folder_.string() + ".tmp-XXXXXX";
    if (::mkdtemp(path.data()) == nullptr)
        return std::unexpected(Failed(folder_, errno));
    staging_ = path;
    // The fresh folder takes the place of the folder, and so its mode too.
    struct stat folder {};
    if (::stat(folder_.c_str(), &folder) == 0)
        ::chmod(staging_.c_str(), folder.st_mode & 07777);
    stagingFd_ = ::open(staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (stagingFd_ < 0) {
        const int error = errno;
        Discard();
        return std::unexpected(Failed(folder_, error));
    }
    return {};
}

std::expected<std::vector<StagedFolder::Entry>, Error> StagedFolder::EntriesOfFolder() const {
    std::vector<Entry> entries;
    DIR* listing = ::opendir(folder_.c_str());
    if (listing == nullptr)
        return std::unexpected(Failed(folder_, errno));
    while (const dirent* found = ::readdir(listing)) {
        const std::string_view name = found->d_name;
        if (name == "." || name == "..")
            continue;
        bool folder = found->d_type == DT_DIR;
        if (found->d_type == DT_UNKNOWN) {
            struct stat entry {};
            folder = ::lstat((folder_ / name).c_str(), &entry) == 0 && S_ISDIR(entry.st_mode);
        }
        entries.push_back(Entry{std::string(name), folder});
    }
    ::closedir(listing);
    return entries;
}

std::size_t StagedFolder::FirstBlocked(const std::vector<Entry>& entries) const {
    std::size_t first = names_.size();
    for (const Entry& entry : entries) {
        const auto added = positions_.find(entry.name);
        if (entry.folder && added != positions_.end() && added->second < first && Blocked(entry.name))
            first = added->second;
    }
    return first;
}

void StagedFolder::DropFrom(std::size_t index) {
    for (std::size_t i = index; i < names_.size(); ++i) {
        ::unlinkat(stagingFd_, names_[i].c_str(), 0);
        positions_.erase(names_[i]);
    }
    names_.resize(std::min(index, names_.size()));
}

// The fresh folder gets a second name for each file the folder holds beside the new ones, so that
// the folder stays whole until the swap; a folder within it is moved, as it cannot have two names.
std::expected<void, Error> StagedFolder::CarryOver(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (positions_.contains(entry.name))
            continue;
        const std::filesystem::path path = folder_ / entry.name;
        if (!entry.folder && ::linkat(AT_FDCWD, path.c_str(), stagingFd_, entry.name.c_str(), 0) == 0)
            continue;
        if (!entry.folder && !LinkRefused(errno))
            return std::unexpected(Failed(path, errno));
        if (::renameat(AT_FDCWD, path.c_str(), stagingFd_, entry.name.c_str()) != 0)
            return std::unexpected(Failed(path, errno));
        carried_.push_back(entry.name);
    }
    return {};
}

void StagedFolder::TakeBackCarried() {
    for (const std::string& name : carried_)
        ::renameat(stagingFd_, name.c_str(), AT_FDCWD, (folder_ / name).c_str());
    carried_.clear();
}

// Afterwards the fresh folder is the folder, and the old one is where the fresh one was.
std::expected<void, Error> StagedFolder::Swap() {
    if (::fsync(stagingFd_) != 0)
        return std::unexpected(Failed(folder_, errno));
    if (::renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, folder_.c_str(), RENAME_EXCHANGE) != 0) {
        if (!ExchangeUnsupported(errno))
            return std::unexpected(Failed(folder_, errno));
        // Without an exchange in one step, the folder is away for the moment between two renames.
        const std::filesystem::path aside = staging_.string() + "-old";
        if (::rename(folder_.c_str(), aside.c_str()) != 0)
            return std::unexpected(Failed(folder_, errno));
        if (::rename(staging_.c_str(), folder_.c_str()) != 0) {
            const int error = errno;
            ::rename(aside.c_str(), folder_.c_str());
            return std::unexpected(Failed(folder_, error));
        }
        staging_ = aside;
    }
    carried_.clear();
    FlushFolder(folder_.parent_path().empty() ? "." : folder_.parent_path());
    return {};
}

// Removes the fresh folder, or after a swap the old one, with whatever it holds.
void StagedFolder::Discard() {
    if (stagingFd_ >= 0)
        ::close(stagingFd_);
    stagingFd_ = -1;
    if (!staging_.empty())
        RemoveFolder(staging_);
    staging_.clear();
    names_.clear();
    positions_.clear();
}

Error StagedFolder::Failed(const std::filesystem::path& path, int error) const {
    return MakeError(ErrorCode::WriteFailed, path.string() + ": " + std::strerror(error));
}

} // namespace vantrel
