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
    TGame noNumber = test::MakeGame(5);
    noNumber.m = "";
    games.Append(noNumber);
    TGame noNumberEither = test::MakeGame(6);
    noNumberEither.m = "";
    games.Append(noNumberEither);

    EXPECT_EQ(CheckDatabase(games),
              (std::vector<std::string>{
                  "duplicate game id " + games[0].l + ": game 2 \"Game 2\" repeats game 1 \"Game 1\"",
                  "malformed game id \"not-an-id\": game 3 \"Game 3\"",
                  "duplicate update number 1001: game 4 \"Game 4\" repeats game 1 \"Game 1\"",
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
