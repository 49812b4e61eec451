#pragma once

#include "core/database/TGame.h"
#include "core/database/TGameList.h"
#include "core/support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace vantrel {

// How a database file is read. The games read are the same whichever way it is read.
struct DatabaseReading {
    // A document of the plain shape a database file has is read a piece of about this many bytes
    // at a time, each piece parsed and turned into records while it is fresh in the cache; other
    // documents are read whole.
    static constexpr std::size_t kPieceBytes = std::size_t(64) << 10;
    // From this file size on, a second thread reads pieces too: the program's helper thread, when
    // it is running already.
    static constexpr std::size_t kSecondThreadFrom = std::size_t(256) << 10;
    // From this file size on, also when the helper must be started first. Below it, starting a
    // thread in a fresh process (its stack, its own allocator arena) costs about what it saves, and
    // more when the other core is busy: measured with a catalogue of 1,000 games (1.3 MB).
    static constexpr std::size_t kStartingThreadFrom = std::size_t(2) << 20;

    bool inPieces = true;
    std::size_t pieceBytes = kPieceBytes;
    std::size_t secondThreadFrom = kSecondThreadFrom;
    std::size_t startingThreadFrom = kStartingThreadFrom;
};

// The database file and the one-game documents: a root "Vantrel" with ver="0.1" holding one
// element per game whose attributes are the game's fields. Readers take every child element of
// the root as a game, whatever its name, and turn any flag other than "1" into "0"; writers emit
// all 36 attributes, empty ones too, in the fixed writing order.
class XmlDatabase {
public:
    // More games than a console generation ever had, by far: a file that claims more is damaged,
    // and reading it would take memory far beyond its size.
    static constexpr std::size_t kMaximumGames = 250'000;

    // Called with (0, count) before the first game and then after each game with its 1-based
    // position. When a piece of a document turns out not to read on its own after some of its games
    // have been reported, the document is read again whole and its progress starts over from
    // (0, count).
    using Progress = std::function<void(int position, int maximum)>;
    using GameVisitor = std::function<void(const TGame&)>;

    // Replaces the list's contents with the games of the file. On failure the list is unchanged. A
    // file is refused whole when it holds a zero byte, a game with elements
    // inside it, or more than kMaximumGames games: each means damage, and reading on would lose
    // games silently at the next save.
    // Progress and the visitor are called on the calling thread; the visitor sees each game of a
    // successful load once, in file order.
    static std::expected<void, Error> Load(const std::filesystem::path& path, TGameList& games,
                                           const Progress& progress = {}, const GameVisitor& onGame = {},
                                           const DatabaseReading& reading = {});

    // The game of a one-game document; an empty record when the root holds no or several children
    // or the file cannot be read.
    static TGame ReadGameFile(const std::filesystem::path& path);
    // The same for a document held in memory, which the read takes over and parses in place.
    static TGame ReadGameText(std::string text);

    static std::string Serialize(std::span<const TGame> games);
    static std::string Serialize(const TGameList& games);

    // Writes the document atomically.
    static std::expected<void, Error> Save(const std::filesystem::path& path, const TGameList& games);
    // Writes the document atomically and keeps the file it replaces as backup (see
    // WriteFileAtomically); refuses to replace the file when the backup cannot be kept.
    static std::expected<void, Error> Save(const std::filesystem::path& path, const std::filesystem::path& backup,
                                           const TGameList& games);
    static std::expected<void, Error> SaveGameFile(const std::filesystem::path& path, const TGame& game);
};

} // namespace vantrel
