#pragma once

#include "core/support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The title choices of the entry editor, kept in "games.dat" one title a line: the rules of the
// game list editor. The titles stay sorted without regard to letter case, a new title after the
// ones that compare equal to it, and every change is written to the file at once, atomically,
// each line ending in CR LF. Renaming or removing a title here changes no game of the database.
class GameTitleList {
public:
    // What a change of the list reports to the user; None when it went through.
    enum class Message {
        None,
        NoChanges,
        BlankTitle,
        TitleNotFound,
        WriteFailed,
    };

    // The outcome of a change: the title's place in the list afterwards when there is one, and the
    // message to show; for WriteFailed the list has changed but the file has not.
    struct Outcome {
        Message message = Message::None;
        std::optional<std::size_t> index;
        std::string writeError;
    };

    static constexpr std::string_view kNotListedNote = "Note: Not yet listed in actual game database.";

    explicit GameTitleList(std::filesystem::path file);

    // Reads the file; a missing file is an empty list, as when the tool starts for the first time.
    std::expected<void, Error> Load();

    const std::vector<std::string>& Titles() const { return titles_; }
    std::size_t Count() const { return titles_.size(); }
    // "Game List Editor (" + the count + ")".
    std::string Caption() const;

    // The place of a title, compared without regard to letter case.
    std::optional<std::size_t> Find(std::string_view title) const;
    // The entry SelectTitle selects: the title trimmed, when not blank, found as above.
    std::optional<std::size_t> FindForSelection(std::string_view title) const;
    // Whether "Add Game" is offered for the typed text: it is not blank and the list does not hold
    // it as typed, untrimmed.
    bool CanAdd(std::string_view typed) const;

    // Adds the typed text, trimmed, at its sorted place, even when the list already holds it.
    Outcome Add(std::string_view typed);
    // Replaces the selected title by the answer as typed, untrimmed.
    Outcome Rename(std::string_view selected, std::string_view answer);
    Outcome Remove(std::size_t index);

    // The note shown for a title: kNotListedNote unless its lower-case form is among the titles of
    // the All Games rows, given in lower case.
    static std::string_view NoteFor(std::string_view title, const std::set<std::string, std::less<>>& knownTitles);

    // The fixed English text of a message; the write error's detail follows the WriteFailed one.
    static std::string Text(const Outcome& outcome);

private:
    std::size_t Insert(std::string title);
    Outcome Saved(std::optional<std::size_t> index) const;

    std::filesystem::path file_;
    std::vector<std::string> titles_;
};

} // namespace vantrel
