#pragma once

#include "core/database/MediaPaths.h"
#include "core/database/TGameList.h"
#include "core/support/Error.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The rules of the user's "My Games" collection, kept as game ids in "mygames.dat": which games
// it holds, when a game counts as collected already, and which All Games rows the game checks
// mark.
class MyGamesCollection {
public:
    explicit MyGamesCollection(MediaPaths paths);

    // Whether "mygames.dat" exists: a collection that was never saved differs from an empty one.
    bool Exists() const;

    // The positions of the collection's games in the list, in the file's order; none when the file
    // is missing.
    std::vector<std::size_t> Positions(const TGameList& games) const;

    // A game is in the collection already when a game of the same title is: titles, not ids, decide,
    // so a game the database holds twice is collected once.
    static bool HoldsTitle(const std::vector<std::string_view>& collectedTitles, std::string_view title);

    // Writes the collection's ids in the order the user sees them.
    std::expected<void, Error> Save(const std::vector<std::string>& ids) const;

    // For each id, whether its row is checked: the collected ones when markCollected is set, the
    // others when it is clear; ids compare without regard to letter case. Nothing when the file is
    // missing, and the checks stay as they are.
    std::optional<std::vector<bool>> Checks(const std::vector<std::string>& ids, bool markCollected) const;

private:
    MediaPaths paths_;
};

} // namespace vantrel
