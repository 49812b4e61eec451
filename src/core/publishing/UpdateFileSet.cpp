#include "core/publishing/UpdateFileSet.h"

namespace vantrel {

bool UpdateFileSet::Write(const TGame& game, std::string_view bytes) {
    const auto path = paths_.UpdateFile(game.l);
    if (!path) {
        messages_.push_back("Skipped a game whose UGN is not valid: \"" + game.l + "\" (" + game.a + ")");
        return true;
    }
    // The old file goes with the old folder; only a folder in its place could not be removed.
    const std::string name = path->filename().string();
    if (folder_.Blocked(name))
        return Stop("Error: Unable to delete old XML file: " + name);
    if (auto written = folder_.Add(name, bytes); !written)
        return Stop("Error: Unable to write update file: " + written.error().message);
    messagesBefore_.push_back(messages_.size());
    return true;
}

BuildReport UpdateFileSet::Finish() {
    if (auto committed = folder_.Commit(); !committed) {
        // The command stops at the file that could not be put in place, before the messages of
        // any later game.
        messages_.resize(messagesBefore_[committed.error().index]);
        Stop("Error: Unable to write update file: " + committed.error().error.message);
    }
    if (!stopped_)
        messages_.emplace_back("Done.");
    return BuildReport{!stopped_, std::move(messages_)};
}

void UpdateFileSet::KeepWritten() {
    (void)folder_.Commit();
}

bool UpdateFileSet::Stop(std::string message) {
    messages_.push_back(std::move(message));
    stopped_ = true;
    return false;
}

} // namespace vantrel
