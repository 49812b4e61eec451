#pragma once

#include "core/database/TGame.h"
#include "core/database/TGameList.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

// A row of the game lists: the title, eight column texts, the regions its picker offers and the
// row key that ties the row to its game: the id, "|" and the 22 flags in five "|"-separated
// groups. The column texts are the origin, release, genre, publisher, developer, rating, players
// and ESRB rating; column text n shows in section n + 1 of the list.
struct GameRow {
    static constexpr std::size_t kColumnTexts = 8;
    static constexpr std::size_t kIdLength = 32;
    // From this many rows on, FromGames builds half of them on the helper thread: below it, handing
    // them over costs about what sharing saves.
    static constexpr std::size_t kRowsWorthSharing = 4096;

    std::string title;
    std::array<std::string, kColumnTexts> columns;
    std::uint32_t regionMask = 0;
    std::string rowKey;
    bool checked = false;

    static GameRow FromGame(const TGame& game);
    // The rows of the games, in list order, or of the games at the positions, in that order; each
    // as FromGame makes it.
    static std::vector<GameRow> FromGames(const TGameList& games);
    static std::vector<GameRow> FromGames(const TGameList& games, std::span<const std::size_t> positions);

    // The game id: the first 32 characters of the row key.
    std::string Id() const { return rowKey.substr(0, kIdLength); }
    // The text of a list section: 0 the title, n the column text n - 1.
    const std::string& SectionText(std::size_t section) const { return section == 0 ? title : columns[section - 1]; }
};

} // namespace vantrel
