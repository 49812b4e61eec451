#pragma once

#include "core/support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantrel {

// Rewrites many files of one folder at once. The new files are written into a fresh folder beside
// it; Commit flushes them to disk together, gives the fresh folder everything else the folder holds
// and swaps the two folders in one step, and the old files go with the old folder. A failure or a
// crash before the swap leaves the folder's files as they were; after it, the folder holds every
// new file whole. Until then nothing in the folder is touched, which spares removing, creating and
// renaming each file in place.
class StagedFolder {
public:
    // Which file, counting from 0 in the order added, could not be put in place, and why.
    struct Failure {
        std::size_t index;
        Error error;
    };

    // The folder must exist before the first file is added.
    explicit StagedFolder(std::filesystem::path folder);
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;
    // Discards the new files unless they were committed.
    ~StagedFolder();

    // True when the folder holds a folder by that name that is not empty, which no file replaces.
    bool Blocked(const std::string& name) const;
    // Writes a file of the new set; the folder is untouched until Commit.
    std::expected<void, Error> Add(const std::string& name, std::string_view bytes);
    // Puts the files added in place. A name the folder holds a non-empty folder by by now cannot be
    // replaced: it and the files added after it are dropped, and the rest go in place. Otherwise a
    // failure puts nothing in place. Nothing is left to commit afterwards.
    std::expected<void, Failure> Commit();

private:
    struct Entry {
        std::string name;
        bool folder;
    };

    std::expected<void, Error> CreateStaging();
    std::expected<std::vector<Entry>, Error> EntriesOfFolder() const;
    std::size_t FirstBlocked(const std::vector<Entry>& entries) const;
    void DropFrom(std::size_t index);
    std::expected<void, Error> CarryOver(const std::vector<Entry>& entries);
    void TakeBackCarried();
    std::expected<void, Error> Swap();
    void Discard();
    Error Failed(const std::filesystem::path& path, int error) const;

    const std::filesystem::path folder_;
    // The fresh folder beside it; empty until the first file is added.
    std::filesystem::path staging_;
    int stagingFd_ = -1;
    // The names added, in order, and the position of each.
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> positions_;
    // Folders moved from the folder into the fresh one, to be moved back should the swap not happen.
    std::vector<std::string> carried_;
};

} // namespace vantrel
