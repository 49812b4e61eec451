#pragma once

#include "support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Replaces many files, each atomically, with one flush to disk for all of them instead of one per
// file: each file is written beside its target, then the file system is flushed once, and only
// then is each renamed over its target, in the order added. A crash at any point leaves every
// target either as it was or whole. The temporary files of a batch that is not committed are
// removed.
class AtomicFileBatch {
public:
    // Which file of the batch could not be put in place, counting from 0, and why.
    struct Failure {
        std::size_t index;
        Error error;
    };

    AtomicFileBatch() = default;
    AtomicFileBatch(const AtomicFileBatch&) = delete;
    AtomicFileBatch& operator=(const AtomicFileBatch&) = delete;
    ~AtomicFileBatch();

    // Writes the bytes beside the target; the target is untouched until Commit.
    std::expected<void, Error> Add(const std::filesystem::path& target, std::string_view bytes);

    // Flushes the files added to disk and renames each over its target. On a failure the files
    // before it are in place and it and those after it are dropped. The batch is empty afterwards.
    std::expected<void, Failure> Commit();

private:
    struct Pending {
        std::string temporary;
        std::filesystem::path target;
    };

    std::expected<void, Error> FlushToDisk() const;
    void RemoveFrom(std::size_t first);

    std::vector<Pending> pending_;
};

} // namespace vantrel
