#pragma once

#include "core/support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Replaces many files, each atomically, with one flush to disk for all of them instead of one per
// file: each file is written beside its target, then the file system is flushed once, and only
// then is each renamed over its target, in the order added. A crash at any point leaves every
// target either as it was or whole. The temporary files of a batch that is not committed are
// removed.
//
// The files added so far can be put in place as a run of their own on a thread of its own, while
// more are added: the waiting for the disk then overlaps the making of the last files. Runs are put
// in place in order, each after the one before it has been; a run started goes on to be put in
// place even when the batch is not committed.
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

    // Starts putting the files added since the last run in place in the background.
    void CommitAddedInBackground();

    // Waits for the runs started in the background, then flushes the files added since to disk and
    // renames each over its target. On a failure the files before it are in place and it and those
    // after it are dropped. The batch is empty afterwards.
    std::expected<void, Failure> Commit();

private:
    struct Pending {
        std::string temporary;
        std::filesystem::path target;
    };
    // Files put in place together; first is the position of the first of them in the batch.
    struct Run {
        std::size_t first = 0;
        std::vector<Pending> files;
    };
    using Outcome = std::expected<void, Failure>;

    static Outcome PutInPlace(Run& run);
    static void Remove(const std::vector<Pending>& files, std::size_t from);
    Run TakeAdded();

    std::vector<Pending> pending_;
    // How many files were handed to runs before those pending.
    std::size_t handedOver_ = 0;
    // The last run started in the background.
    std::future<Outcome> background_;
};

} // namespace vantrel
