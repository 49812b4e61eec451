#include "core/database/DatabaseCheck.h"

#include "core/database/MediaPaths.h"

#include <unordered_map>

namespace vantrel {
namespace {

std::string Describe(const TGame& game, size_t index) {
    return "game " + std::to_string(index + 1) + " \"" + game.a + "\"";
}

} // namespace

std::vector<std::string> CheckDatabase(const TGameList& games) {
    std::vector<std::string> problems;
    std::unordered_map<std::string, size_t> firstWithId;
    std::unordered_map<std::string, size_t> firstWithUpdateNumber;
    for (size_t i = 0; i < games.Size(); ++i) {
        const TGame& game = games[i];
        if (!MediaPaths::IsGameId(game.l))
            problems.push_back("malformed game id \"" + game.l + "\": " + Describe(game, i));
        else if (auto [first, inserted] = firstWithId.try_emplace(game.l, i); !inserted)
            problems.push_back("duplicate game id " + game.l + ": " + Describe(game, i) + " repeats " +
                               Describe(games[first->second], first->second));
        if (game.m.empty())
            continue;
        if (auto [first, inserted] = firstWithUpdateNumber.try_emplace(game.m, i); !inserted)
            problems.push_back("duplicate update number " + game.m + ": " + Describe(game, i) + " repeats " +
                               Describe(games[first->second], first->second));
    }
    return problems;
}

} // namespace vantrel
