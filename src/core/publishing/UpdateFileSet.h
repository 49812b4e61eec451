#pragma once

#include "core/database/MediaPaths.h"
#include "core/database/TGame.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/StagedFolder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// The update files of a run of the developer command, written game by game in list order into a
// fresh folder and put in place together: the fresh folder takes over the other files of the update
// folder and is swapped in, instead of each old file being removed and each new one renamed over
// it. The messages, the point where an error stops the command, and what the folder holds then are
// those of writing the files one after the other, except that the file of the game the command
// stops at keeps its old bytes.
class UpdateFileSet {
public:
    explicit UpdateFileSet(MediaPaths paths)
        : paths_(std::move(paths))
        , folder_(paths_.SubFolder(MediaPaths::kUpdXbox)) {}

    // Writes the game's file into the fresh folder; false when the command stops at this game.
    bool Write(const TGame& game, std::string_view bytes);
    // Puts the files written in place and reports the run.
    BuildReport Finish();
    // Puts the files written in place before an exception ends the run, as one by one they would
    // already be.
    void KeepWritten();

private:
    bool Stop(std::string message);

    const MediaPaths paths_;
    StagedFolder folder_;
    std::vector<std::string> messages_;
    // For each file written, how many messages came before it.
    std::vector<std::size_t> messagesBefore_;
    bool stopped_ = false;
};

} // namespace vantrel
