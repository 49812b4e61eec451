#pragma once

#include "core/database/GameFields.h"
#include "core/database/TGameList.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The rules of the game details panel that need no window: the widths of its three text sections,
// the text a section shows for a game, and the game id and feature flags that a list row's key
// carries (the id, "|" and the 22 flags in five "|"-separated groups).
class DetailsSections {
public:
    enum Section { Description = 0, Instructions = 1, MyNotes = 2 };
    static constexpr int kCount = 3;
    static constexpr std::size_t kIdLength = 32;
    static constexpr std::size_t kFlagStringLength = 26;
    // Shown for a game without a description or instructions.
    static constexpr std::string_view kNotAvailable = "n/a";

    // For a header W pixels wide: W div 3, W - 2 x (W div 3), and the rest, so the sections always
    // fill the header exactly.
    static std::array<int, kCount> Widths(int headerWidth);

    // The field (description or instructions) of the first game with this id that has the field
    // filled; "n/a" when there is none.
    static std::string FieldText(const TGameList& games, std::string_view id, std::string TGame::*field);

    // The first 32 characters of a row key.
    static std::string_view GameId(std::string_view rowKey);
    // The flags of a row key in writing order (a01 to e02), each set when its character is "1".
    // Nothing when the flag string, the key from its 34th character on, is not 26 characters long.
    static std::optional<std::array<bool, kFlagFieldCount>> Flags(std::string_view rowKey);
};

} // namespace vantrel
