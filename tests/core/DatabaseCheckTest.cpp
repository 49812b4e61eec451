/*
 * Checks CheckDatabase, which scans a game list and returns readable lines for malformed l values
 * and for repeated l or m values. Each repeat names the earlier game it copies, and games are
 * numbered from 1. Lines follow the order of the games, and within one game the l problem comes
 * before the m problem, even for a list large enough to be checked on two threads.
 */
#include "core/database/DatabaseCheck.h"

#include "support/GameFixtures.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(DatabaseCheckTest, ReportsMalformedAndRepeatedIdentifiers) {
    TGameList games;
    games.Append(test::MakeGame(1));
    TGame repeatedId = test::MakeGame(2);
    repeatedId.l = games[0].l;
    games.Append(repeatedId);
    TGame badId = test::MakeGame(3);
    badId.l = "not-an-id";
    games.Append(badId);
    TGame repeatedNumber = test::MakeGame(4);
    repeatedNumber.m = games[0].m;
    games.Append(repeatedNumber);
    // Games 5 and 6 both have an empty m, and no line is expected for them, so an empty m does not
    // count as a repeat.
    TGame noNumber = test::MakeGame(5);
    noNumber.m = "";
    games.Append(noNumber);
    TGame noNumberEither = test::MakeGame(6);
    noNumberEither.m = "";
    games.Append(noNumberEither);

    // Report lines number the games from 1, the list index plus one.
    EXPECT_EQ(CheckDatabase(games),
              (std::vector<std::string>{
                  "duplicate game id " + games[0].l + ": game 2 \"Game 2\" repeats game 1 \"Game 1\"",
                  "malformed game id \"not-an-id\": game 3 \"Game 3\"",
                  "duplicate update number 1001: game 4 \"Game 4\" repeats game 1 \"Game 1\"",
              }));
}

// Large enough for the ids and the update numbers to be checked on two threads: the problems still
// come in the order of the games, a game's id before its update number.
TEST(DatabaseCheckTest, ALargeDatabaseReportsInTheOrderOfTheGames) {
    std::vector<TGame> made;
    for (int seed = 0; seed < 5000; ++seed)
        made.push_back(test::MakeGame(seed));
    struct Change {
        std::size_t game;
        std::size_t copiesIdOf;
        std::size_t copiesNumberOf;
    };
    // Each change copies l and m from another game; 99999 is past the end, so that field is left
    // alone.
    const Change changes[] = {{4999, 3, 3}, {10, 2, 99999}, {4000, 99999, 7}, {11, 99999, 2}};
    for (const Change& change : changes) {
        if (change.copiesIdOf < made.size())
            made[change.game].l = made[change.copiesIdOf].l;
        if (change.copiesNumberOf < made.size())
            made[change.game].m = made[change.copiesNumberOf].m;
    }
    // Index 2500 gets a malformed l and is reported as game 2501.
    made[2500].l = "G";
    TGameList games;
    for (TGame& game : made)
        games.Append(std::move(game));

    const auto line = [&](std::string_view kind, const std::string& value, std::size_t game, std::size_t first) {
        return "duplicate " + std::string(kind) + " " + value + ": game " + std::to_string(game + 1) + " \"" +
               games[game].a + "\" repeats game " + std::to_string(first + 1) + " \"" + games[first].a + "\"";
    };
    // Expected in the order of the games, by index 10, 11, 2500, 4000 and 4999, with game 4999's l
    // line before its m line.
    EXPECT_EQ(CheckDatabase(games), (std::vector<std::string>{
                                        line("game id", games[2].l, 10, 2),
                                        line("update number", games[2].m, 11, 2),
                                        "malformed game id \"G\": game 2501 \"" + games[2500].a + "\"",
                                        line("update number", games[7].m, 4000, 7),
                                        line("game id", games[3].l, 4999, 3),
                                        line("update number", games[3].m, 4999, 3),
                                    }));
}

TEST(DatabaseCheckTest, AHealthyDatabaseHasNoProblems) {
    TGameList games;
    for (int seed = 0; seed < 50; ++seed)
        games.Append(test::MakeGame(seed));
    EXPECT_TRUE(CheckDatabase(games).empty());
}

} // namespace
} // namespace vantrel
