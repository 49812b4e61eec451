#pragma once

#include "core/database/GameFields.h"
#include "core/database/TGame.h"
#include "core/database/TGameList.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

class Tmain;

// What the entry editor's controls hold: the title, the eight value boxes, the two memos as the
// boxes show them (lines ending in CR LF), the identifier boxes, the revision up-down's position
// and the 22 check boxes in the order a01 to e02.
struct EntryFields {
    std::string title;
    std::string release;
    std::string country;
    std::string genre;
    std::string publisher;
    std::string developer;
    std::string rating;
    std::string players;
    std::string esrb;
    std::string description;
    std::string instructions;
    std::string ugn;
    std::string upd;
    int revision = 0;
    std::array<bool, kFlagFieldCount> flags{};

    bool operator==(const EntryFields&) const = default;
};

// The rules of the game entry editor that need no window: the record a save builds from the
// controls, how the add and edit paths change the game list, the revision texts, the flags a list
// row's key carries, and the fresh identifiers of a new game.
class GameEntry {
public:
    static constexpr std::string_view kApplyChanges = "Apply Changes";
    static constexpr std::string_view kAddGame = "Add Game";
    static constexpr std::string_view kSameRevisionQuestion =
        "You have made changes without updating the Revision Number. Are you sure you want to proceed?";
    static constexpr std::string_view kSameRevisionCaption = "Vantrel - Save Game UPD?";

    enum class SavePath { Add, Edit };

    // What a save did to the game list. NeedsConfirmation changed nothing: the edit keeps the
    // game's revision, and the user must confirm before the save goes on.
    enum class ListChange { Added, Replaced, NoSuchTitle, NeedsConfirmation };
    struct ListOutcome {
        ListChange change;
        // The record's place in the list when it was added or replaced.
        std::optional<std::size_t> index;
    };

    // The record a save builds: the texts as the controls hold them, with every CR LF of the memos
    // turned into LF, the revision in decimal and each flag "1" or "0". No field is validated.
    static TGame BuildRecord(const EntryFields& fields);

    // The save button's caption decides: "Apply Changes" edits, anything else adds.
    static SavePath PathFor(std::string_view buttonCaption);

    // Puts the record into the list. The add path appends it. The edit path replaces the first game
    // with the record's exact title; when that game has the same revision text, it first answers
    // NeedsConfirmation unless sameRevisionConfirmed, and a title no game has changes nothing.
    static ListOutcome ApplyToGames(TGameList& games, const TGame& record, SavePath path, bool sameRevisionConfirmed);

    // The up-down position for a stored revision: the number, or 0 for one that is negative or not
    // a number.
    static int RevisionOf(std::string_view storedRevision);
    // "Revision Type: Data" for an odd revision, "Revision Type: Data + Media" for an even one.
    static std::string_view RevisionTypeText(int revision);

    // The 22 flags of an All Games row's key (the 32-character id, "|", then the flags in five
    // groups), each set when its character is "1"; none unless the part after the id and its bar
    // is exactly 26 characters.
    static std::optional<std::array<bool, kFlagFieldCount>> FlagsOfRowKey(std::string_view rowKey);

    // The controls in add mode: the title kept, everything else cleared, a new game id and update
    // number (drawn again while in use, in developer mode) and revision 0.
    static EntryFields AddModeFields(std::string title, Tmain& main);
};

} // namespace vantrel
