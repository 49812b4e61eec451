/*
 * Builds a table with one slot for each 16-bit update number (65536 slots), each holding the
 * position of the first game whose update number parses to it, or kNoGame. A lookup is then one
 * index into the table rather than a scan of the games.
 */
#include "core/update/UpdateNumberTable.h"

#include <limits>
#include <stdexcept>

namespace vantrel {

UpdateNumberTable::UpdateNumberTable(const TGameList& games)
    : first_(std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1, kNoGame) {
    // Positions are stored as 32-bit values and kNoGame marks an empty slot, so the game count
    // must stay below it.
    if (games.Size() >= kNoGame)
        throw std::length_error("too many games to match against an update index");
    for (std::size_t position = 0; position < games.Size(); ++position) {
        const auto number = Parse(games[position].m);
        // Only an empty slot is filled, so when two games share number 7 the earlier position
        // stays.
        if (number && first_[*number] == kNoGame)
            first_[*number] = static_cast<std::uint32_t>(position);
    }
}

std::optional<std::size_t> UpdateNumberTable::FirstGame(std::uint16_t number) const {
    if (first_[number] == kNoGame)
        return std::nullopt;
    return first_[number];
}

std::optional<std::uint16_t> UpdateNumberTable::Parse(std::string_view text) {
    constexpr std::size_t kMostDigits = 5;
    // Allowing at most five digits keeps value far inside unsigned before the range check, and
    // "00042" fails on its leading zero.
    if (text.empty() || text.size() > kMostDigits || (text[0] == '0' && text.size() > 1))
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace vantrel
