/*
 * Keeps language texts as an unsorted vector of name and text pairs, searched front to back with a
 * case-insensitive comparison, so Text, Contains and Set all act on the first matching entry. Add
 * skips the search, and a duplicate it appends is reached by no lookup. EnglishDefaults builds its
 * table once, on first call, and hands out the same reference afterwards. FormatMessage fills "%s"
 * markers by position and has no other escapes.
 */
#include "core/settings/MessageTable.h"

#include "core/support/TextRules.h"

#include <algorithm>

namespace vantrel {

// No lookup here: an entry added under a name already present stays hidden behind the earlier one.
void MessageTable::Add(std::string name, std::string text) {
    entries_.emplace_back(std::move(name), std::move(text));
}

void MessageTable::Set(std::string_view name, std::string text) {
    // Only the first match is replaced; later duplicates keep their old text, and an appended
    // entry keeps the name's letter case as given.
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [name](const Entry& entry) { return EqualsIgnoreCase(entry.first, name); });
    if (found == entries_.end())
        entries_.emplace_back(std::string(name), std::move(text));
    else
        found->second = std::move(text);
}

// A linear scan, so each lookup costs time in proportion to the number of entries.
std::vector<MessageTable::Entry>::const_iterator MessageTable::Find(std::string_view name) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [name](const Entry& entry) { return EqualsIgnoreCase(entry.first, name); });
}

std::string MessageTable::Text(std::string_view name) const {
    const auto found = Find(name);
    // An unknown name and an entry whose text is empty both give an empty string here; Contains
    // tells them apart.
    return found == entries_.end() ? std::string() : found->second;
}

bool MessageTable::Contains(std::string_view name) const {
    return Find(name) != entries_.end();
}

const std::vector<MessageTable::Entry>& MessageTable::EnglishDefaults() {
    // A function-local static is initialised once, even when called from several threads, and
    // lives for the rest of the program, so callers may keep the reference.
    static const std::vector<Entry> defaults = {
        {"STR_WELCOME", "Welcome"},
        {"STR_HELLO", "Hello"},
        {"STR_ENJOY", "Enjoy!"},
        {"STR_AUTO_UPDATE", "Automatic Game Updates"},
        {"STR_PLEASE_WAIT", "Please wait"},
        {"STR_INITIALIZING", "Initializing Game Database"},
        {"STR_ANALYZING_UPDATES", "Analyzing Updates"},
        {"STR_CHECKING_UPDATES", "Checking updates for game %s of %s games."},
        {"STR_GETTING_UPDATES", "Getting updates for game %s of %s games."},
        {"STR_VALIDATING_UPDATES", "Validating data for %s of %s game updates."},
        {"STR_PROCESSING_UPDATES", "Processing data for %s of %s game updates."},
        {"STR_APPLYING_UPDATES", "Updating game %s of %s games."},
        {"STR_SAVING_UPDATES", "Saving Updated Database"},
        {"STR_LOADING_GAMES", "Now loading game %s of %s."},
        {"STR_TITLES", "Titles"},
        {"STR_REGISTER", "Register"},
        {"STR_BUGREPORT", "Bug Reporting Tool"},
        {"STR_BUGREPORT_ERROR", "Your report will not be sent because %s. Thanks for trying!"},
        {"STR_BUGREPORT_ERROR_NOROUTE", "the Vantrel site could not be reached"},
        {"STR_BUGREPORT_ERROR_ABORTED", "the transfer was aborted"},
        {"STR_BUGREPORT_ERROR_CONNECTION_LOST", "the connection was lost"},
        {"STR_BUGREPORT_ERROR_TECHNICAL", "of technical difficulties"},
        {"STR_BUGREPORT_ERROR_UNKNOWN", "of an error"},
        {"STR_BUGREPORT_ERROR_INTERRUPTION", "of an interruption"},
        {"STR_BUGREPORT_THANKYOU", "Thank you for your assistance!"},
        {"STR_NEWVERSION", "New Version Available"},
        {"STR_NEWVERSION_HINT", "A new version is now available. Click here to find out what's new!"},
        {"STR_NOTES_UNREADABLE",
         "Your notes for this game could not be read (%s). They are kept as they are and cannot be changed here."},
        {"STR_DATABASE_UNREADABLE",
         "The game database could not be read: %s. It is kept as it is and will be moved aside, not "
         "overwritten, before anything is saved."},
        {"STR_SETTINGS_UNWRITABLE",
         "The settings could not be saved: %s. Vantrel goes on, but changes to its settings will not be kept."},
        {"STR_PASSWORD_NOT_KEPT",
         "Your password could not be kept in the desktop's keyring, so it lasts only while Vantrel runs. The "
         "automatic game updates need it at the next start: then log in again."},
        {"STR_DETAILS_TITLE", "Title:"},
        {"STR_DETAILS_NO_GAME", "n/a"},
        {"STR_BOXART_OF", "Box art of %s"},
        {"STR_FILTER_HINT", "Filter by title or any column (Ctrl+F)"},
        {"STR_LOGIN_AGAIN_HINT",
         "Your password was not kept after the last run. Log in again to get the automatic game updates."},
    };
    return defaults;
}

std::string FormatMessage(std::string_view text, const std::vector<std::string>& arguments) {
    std::string result;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%s" is replaced only while arguments remain: "game %s of %s" with {"3", "10"} gives
        // "game 3 of 10", with {"3"} it gives "game 3 of %s". Extra arguments are ignored, and a
        // lone "%" at the end is copied.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && next < arguments.size()) {
            result += arguments[next++];
            // Skips the 's' of the marker just replaced.
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace vantrel
