#pragma once

#include "core/database/MediaPaths.h"
#include "core/database/TGame.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/AtomicFileBatch.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// The update files of a run of the developer command, written game by game in list order and put
// in place together: the set is flushed to disk once instead of once per file. Once eight in ten of
// the files expected are written, those are put in place in the background while the rest are
// made, so that little of the flushing and renaming is left at the end. The messages, and the
// point where an error stops the command, are those of writing the files one after the other.
class UpdateFileSet {
public:
    UpdateFileSet(MediaPaths paths, std::size_t expectedFiles)
        : paths_(std::move(paths))
        , backgroundFrom_(expectedFiles * 8 / 10) {}

    // Writes the game's file beside its place; false when the command stops at this game.
    bool Write(const TGame& game, std::string_view bytes);
    // Puts the files written in place and reports the run.
    BuildReport Finish();
    // Puts the files written in place before an exception ends the run, as one by one they would
    // already be.
    void KeepWritten();

private:
    bool Stop(std::string message);

    const MediaPaths paths_;
    // How many files are written when those are put in place in the background.
    const std::size_t backgroundFrom_;
    AtomicFileBatch batch_;
    std::vector<std::string> messages_;
    // For each file of the batch, how many messages came before it.
    std::vector<std::size_t> messagesBefore_;
    bool stopped_ = false;
};

} // namespace vantrel
