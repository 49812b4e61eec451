#include "core/database/DatabaseCheck.h"

#include "core/database/MediaPaths.h"
#include "core/support/RunSideBySide.h"

#include <string_view>
#include <unordered_map>

namespace vantrel {
namespace {

// Below this many games the check is over before a second thread would have started on its half.
constexpr std::size_t kSecondThreadFrom = 4096;

struct Problem {
    std::size_t game;
    std::string text;
};

std::string Describe(const TGame& game, size_t index) {
    return "game " + std::to_string(index + 1) + " \"" + game.a + "\"";
}

// The maps are keyed by views of the games' own texts, which outlive the check: nothing is copied.
std::vector<Problem> IdProblems(const TGameList& games) {
    std::vector<Problem> problems;
    std::unordered_map<std::string_view, std::size_t> first;
    first.reserve(games.Size());
    for (std::size_t i = 0; i < games.Size(); ++i) {
        const TGame& game = games[i];
        // A malformed id is reported as such, and is no first of a repeat either.
        if (!MediaPaths::IsGameId(game.l))
            problems.push_back({i, "malformed game id \"" + game.l + "\": " + Describe(game, i)});
        else if (auto [earlier, inserted] = first.try_emplace(game.l, i); !inserted)
            problems.push_back({i, "duplicate game id " + game.l + ": " + Describe(game, i) + " repeats " +
                                       Describe(games[earlier->second], earlier->second)});
    }
    return problems;
}

std::vector<Problem> UpdateNumberProblems(const TGameList& games) {
    std::vector<Problem> problems;
    std::unordered_map<std::string_view, std::size_t> first;
    first.reserve(games.Size());
    for (std::size_t i = 0; i < games.Size(); ++i) {
        const TGame& game = games[i];
        if (game.m.empty())
            continue;
        if (auto [earlier, inserted] = first.try_emplace(game.m, i); !inserted)
            problems.push_back({i, "duplicate update number " + game.m + ": " + Describe(game, i) + " repeats " +
                                       Describe(games[earlier->second], earlier->second)});
    }
    return problems;
}

} // namespace

// The ids and the update numbers are checked apart, on two threads for a large database, and their
// problems merged in the order of the games, a game's id before its update number.
std::vector<std::string> CheckDatabase(const TGameList& games) {
    std::vector<Problem> numberProblems;
    std::vector<Problem> idProblems;
    RunSideBySide(
        games.Size() >= kSecondThreadFrom, [&] { numberProblems = UpdateNumberProblems(games); },
        [&] { idProblems = IdProblems(games); });

    std::vector<std::string> problems;
    problems.reserve(idProblems.size() + numberProblems.size());
    auto ids = idProblems.begin();
    auto numbersLeft = numberProblems.begin();
    while (ids != idProblems.end() || numbersLeft != numberProblems.end()) {
        const bool idFirst =
            numbersLeft == numberProblems.end() || (ids != idProblems.end() && ids->game <= numbersLeft->game);
        problems.push_back(std::move(idFirst ? (ids++)->text : (numbersLeft++)->text));
    }
    return problems;
}

} // namespace vantrel
