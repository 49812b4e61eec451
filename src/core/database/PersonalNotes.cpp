/*
 * Tracks the last text shown or saved and whether it came from the read-me, so Changed can tell
 * what a new text calls for.
 */
#include "core/database/PersonalNotes.h"

#include "core/database/UserFiles.h"

namespace vantrel {

PersonalNotes::PersonalNotes(MediaPaths paths)
    : paths_(std::move(paths)) {}

std::optional<std::string> PersonalNotes::Load() {
    const UserFiles files{paths_};
    std::optional<std::string> text = files.ReadMyNotes();
    readmeShown_ = false;
    if (!text) {
        text = files.ReadReadme();
        readmeShown_ = text.has_value();
    }
    lastSaved_ = text.value_or("");
    return text;
}

std::expected<PersonalNotes::Change, Error> PersonalNotes::Changed(const std::string& text) {
    if (text == lastSaved_)
        return Change::None;
    if (readmeShown_) {
        readmeShown_ = false;
        return Change::StartEmpty;
    }
    // On a failed write, lastSaved_ keeps the old text, so the same text still counts as a change
    // and is written again next time.
    if (auto saved = UserFiles(paths_).WriteMyNotes(text); !saved)
        return std::unexpected(saved.error());
    lastSaved_ = text;
    return Change::Saved;
}

} // namespace vantrel
