#pragma once

#include "core/database/MediaPaths.h"
#include "core/support/Error.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The rules of the personal notes "mynotes.txt": until the user writes notes of their own, the
// bundled read-me stands in their place and is never written over; the first change to it starts
// empty notes; every later change is saved at once.
class PersonalNotes {
public:
    enum class Change {
        // The text is what was saved or shown last: nothing to do.
        None,
        // The read-me was changed: the notes start empty, and the box is to be cleared.
        StartEmpty,
        Saved,
    };

    explicit PersonalNotes(MediaPaths paths);

    // The text to show: the notes, else the read-me, else nothing.
    std::optional<std::string> Load();
    // The text as the box shows it after loading, which later changes are compared with.
    void Shown(std::string text) { lastSaved_ = std::move(text); }
    bool ReadmeShown() const { return readmeShown_; }

    // The box's text after the user changed it.
    std::expected<Change, Error> Changed(const std::string& text);

private:
    MediaPaths paths_;
    std::string lastSaved_;
    bool readmeShown_ = false;
};

} // namespace vantrel
