#pragma once

#include "database/TGame.h"
#include "database/TGameList.h"
#include "support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace vantrel {

// The database file and the one-game documents: a root "Vantrel" with ver="0.1" holding one
// element per game whose attributes are the game's fields. Readers take every child element of
// the root as a game, whatever its name, and turn any flag other than "1" into "0"; writers emit
// all 36 attributes, empty ones too, in the fixed writing order.
class XmlDatabase {
public:
    // Called once with (0, count) before the first game and then after each game with its
    // 1-based position.
    using Progress = std::function<void(int position, int maximum)>;
    using GameVisitor = std::function<void(const TGame&)>;

    // From this size on, a database file is read in two halves on two threads where its shape
    // allows; the result is the same either way. Below it, starting a second thread gains nothing.
    static constexpr std::size_t kHalvesFrom = std::size_t(16) << 20;

    // Replaces the list's contents with the games of the file. On failure the list is unchanged.
    // Progress and the visitor are called on the calling thread, the games visited in file order.
    static std::expected<void, Error> Load(const std::filesystem::path& path, TGameList& games,
                                           const Progress& progress = {}, const GameVisitor& onGame = {},
                                           std::size_t halvesFrom = kHalvesFrom);

    // The game of a one-game document; an empty record when the root holds no or several children
    // or the file cannot be read.
    static TGame ReadGameFile(const std::filesystem::path& path);

    static std::string Serialize(std::span<const TGame> games);
    static std::string Serialize(const TGameList& games);

    // Writes the document atomically.
    static std::expected<void, Error> Save(const std::filesystem::path& path, const TGameList& games);
    static std::expected<void, Error> SaveGameFile(const std::filesystem::path& path, const TGame& game);
};

} // namespace vantrel
