#include "core/publishing/UpdateFileSet.h"

#include <filesystem>
#include <system_error>

namespace vantrel {

bool UpdateFileSet::Write(const TGame& game, std::string_view bytes) {
    const auto path = paths_.UpdateFile(game.l);
    if (!path) {
        messages_.push_back("Skipped a game whose UGN is not valid: \"" + game.l + "\" (" + game.a + ")");
        return true;
    }
    // Removing a file that is not there is no error: one call both checks and deletes.
    std::error_code error;
    std::filesystem::remove(*path, error);
    if (error)
        return Stop("Error: Unable to delete old XML file: " + path->filename().string());
    if (auto written = batch_.Add(*path, bytes); !written)
        return Stop("Error: Unable to write update file: " + written.error().message);
    messagesBefore_.push_back(messages_.size());
    if (messagesBefore_.size() == backgroundFrom_)
        batch_.CommitAddedInBackground();
    return true;
}

BuildReport UpdateFileSet::Finish() {
    if (auto committed = batch_.Commit(); !committed) {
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
    (void)batch_.Commit();
}

bool UpdateFileSet::Stop(std::string message) {
    messages_.push_back(std::move(message));
    stopped_ = true;
    return false;
}

} // namespace vantrel
