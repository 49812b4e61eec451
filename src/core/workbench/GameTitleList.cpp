/*
 * Keeps the game title list in memory, sorted without regard to case. It loads the list from a
 * text file and writes the whole list back after each add, rename or remove. Each change returns
 * an Outcome holding a message kind, the entry's new position and any write error, and Text turns
 * that Outcome into the user's message. Every insertion goes through Insert, which keeps titles_
 * sorted, and every change ends in Saved.
 */
#include "core/workbench/GameTitleList.h"

#include "core/support/FileIo.h"
#include "core/support/TextLines.h"
#include "core/support/TextRules.h"

#include <algorithm>

namespace vantrel {
namespace {

bool TitleLess(const std::string& left, const std::string& right) {
    return LessIgnoreCase(left, right);
}

} // namespace

GameTitleList::GameTitleList(std::filesystem::path file)
    : file_(std::move(file)) {}

std::expected<void, Error> GameTitleList::Load() {
    auto text = ReadWholeFile(file_);
    // A missing file counts as an empty list; any other read error leaves the current titles
    // untouched.
    if (!text && text.error().code != ErrorCode::FileNotFound)
        return std::unexpected(text.error());
    titles_.clear();
    // Each line lands at its sorted place as it is read, as in a sorted list box.
    for (std::string& title : text ? SplitLines(*text) : std::vector<std::string>{})
        Insert(std::move(title));
    return {};
}

std::string GameTitleList::Caption() const {
    return "Game List Editor (" + std::to_string(titles_.size()) + ")";
}

std::optional<std::size_t> GameTitleList::Find(std::string_view title) const {
    // Matching ignores case, so "halo" finds "Halo"; the first match in sorted order is returned.
    const auto found = std::find_if(titles_.begin(), titles_.end(),
                                    [title](const std::string& entry) { return EqualsIgnoreCase(entry, title); });
    if (found == titles_.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - titles_.begin());
}

std::optional<std::size_t> GameTitleList::FindForSelection(std::string_view title) const {
    const std::string_view trimmed = Trim(title);
    if (trimmed.empty())
        return std::nullopt;
    return Find(trimmed);
}

bool GameTitleList::CanAdd(std::string_view typed) const {
    return !Trim(typed).empty() && !Find(typed);
}

GameTitleList::Outcome GameTitleList::Add(std::string_view typed) {
    return Saved(Insert(std::string(Trim(typed))));
}

GameTitleList::Outcome GameTitleList::Rename(std::string_view selected, std::string_view answer) {
    // The identity test comes before every other check, and it is exact: changing only the case,
    // as from "halo" to "Halo", is not identical and goes on to be saved.
    if (answer == selected)
        return Outcome{Message::NoChanges, Find(selected), {}};
    if (Trim(answer).empty())
        return Outcome{Message::BlankTitle, Find(selected), {}};
    const auto old = Find(selected);
    if (!old)
        return Outcome{Message::TitleNotFound, std::nullopt, {}};
    // The old entry is removed before the new one is inserted, so the renamed title lands at its
    // own sorted place.
    titles_.erase(titles_.begin() + static_cast<std::ptrdiff_t>(*old));
    return Saved(Insert(std::string(answer)));
}

// An index past the end is no selected entry: nothing changes and nothing is reported.
GameTitleList::Outcome GameTitleList::Remove(std::size_t index) {
    if (index >= titles_.size())
        return Outcome{};
    titles_.erase(titles_.begin() + static_cast<std::ptrdiff_t>(index));
    // Saved gets no index here, so the outcome of a removal never names a position.
    return Saved(std::nullopt);
}

std::string_view GameTitleList::NoteFor(std::string_view title, const std::set<std::string, std::less<>>& knownTitles) {
    // The title is lowered before the lookup, so knownTitles must hold lower-case titles; a match
    // gives an empty note.
    return knownTitles.contains(ToLowerAscii(title)) ? std::string_view() : kNotListedNote;
}

std::string GameTitleList::Text(const Outcome& outcome) {
    switch (outcome.message) {
    case Message::None:
        return {};
    case Message::NoChanges:
        return "No changes were made.";
    case Message::BlankTitle:
        return "Sorry, you can't edit a title in this fashion.\r\nTry using the \"Remove\" button instead.";
    case Message::TitleNotFound:
        return "Sorry, the game title you wish to edit could not be found.";
    case Message::WriteFailed:
        return "Sorry, the list of game titles could not be saved: " + outcome.writeError;
    }
    return {};
}

// A sorted list box puts a new entry after those that compare equal to it.
std::size_t GameTitleList::Insert(std::string title) {
    // upper_bound places a title after every equal one: inserting "halo" into ["Halo", "Zelda"]
    // gives ["Halo", "halo", "Zelda"].
    const auto place = std::upper_bound(titles_.begin(), titles_.end(), title, TitleLess);
    return static_cast<std::size_t>(titles_.insert(place, std::move(title)) - titles_.begin());
}

GameTitleList::Outcome GameTitleList::Saved(std::optional<std::size_t> index) const {
    // When the write fails, the in-memory list still holds the change, and the outcome reports
    // WriteFailed with the error's message.
    if (auto written = WriteFileAtomically(file_, JoinLinesCrLf(titles_)); !written)
        return Outcome{Message::WriteFailed, index, written.error().message};
    return Outcome{Message::None, index, {}};
}

} // namespace vantrel
