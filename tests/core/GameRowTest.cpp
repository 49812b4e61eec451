#include "core/lists/GameRow.h"

#include "support/GameFixtures.h"

#include <gtest/gtest.h>
#include <tuple>

namespace vantrel {
namespace {

TEST(GameRowTest, ARowCarriesTheTitleColumnsMaskAndKey) {
    TGame game = test::MakeGame(1);
    game.a01 = "1", game.a02 = "0", game.a03 = "1", game.a04 = "0", game.a05 = "1", game.a06 = "0", game.a07 = "1";
    for (std::string* flag : {&game.b01, &game.b02, &game.b03, &game.b04, &game.b05, &game.b06, &game.c01, &game.c02,
                              &game.c03, &game.c04, &game.d01, &game.d02, &game.d03, &game.e01, &game.e02})
        *flag = "1";
    const GameRow row = GameRow::FromGame(game);
    EXPECT_EQ(row.title, game.a);
    EXPECT_EQ(row.columns,
              (std::array<std::string, 8>{game.c, game.b, game.d, game.e, game.f, game.g, game.h, game.i}));
    EXPECT_EQ(row.regionMask, 8192u);
    EXPECT_EQ(row.rowKey, game.l + "|1010101|111111|1111|111|11");
    EXPECT_EQ(row.rowKey.size(), 59u);
    EXPECT_EQ(row.Id(), game.l);
    EXPECT_EQ(row.SectionText(0), game.a);
    EXPECT_EQ(row.SectionText(2), game.b) << "the release shows in section 2";
}

auto Contents(const GameRow& row) {
    return std::tie(row.title, row.columns, row.regionMask, row.rowKey, row.checked);
}

// Games whose texts differ from row to row, some empty and some too long for a string's own room.
TGameList VariedGames(std::size_t count) {
    TGameList games;
    games.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        TGame game = test::MakeGame(static_cast<int>(i));
        if (i % 7 == 0)
            game.e.clear();
        if (i % 11 == 0)
            game.a += " with a title too long to fit inside its string";
        games.Append(std::move(game));
    }
    return games;
}

// Large lists are built on two threads: the halves must meet without a row lost, doubled or
// mixed up, whether the count splits evenly or not.
TEST(GameRowTest, ListsOfEverySizeHoldTheRowsOfTheirGamesInOrder) {
    const std::size_t sharing = GameRow::kRowsWorthSharing;
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, sharing - 1, sharing, 2 * sharing + 1}) {
        const TGameList games = VariedGames(count);
        const std::vector<GameRow> rows = GameRow::FromGames(games);
        ASSERT_EQ(rows.size(), count);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(Contents(rows[i]), Contents(GameRow::FromGame(games[i]))) << "row " << i << " of " << count;
    }
}

TEST(GameRowTest, ListsOfPositionsHoldTheRowsOfThoseGamesInThatOrder) {
    const TGameList games = VariedGames(GameRow::kRowsWorthSharing + 3);
    EXPECT_TRUE(GameRow::FromGames(games, {}).empty());
    // More positions than games, so that some repeat, in an order unlike the list's.
    std::vector<std::size_t> positions(2 * GameRow::kRowsWorthSharing + 1);
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = (i * 7919) % games.Size();
    const std::vector<GameRow> rows = GameRow::FromGames(games, positions);
    ASSERT_EQ(rows.size(), positions.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(Contents(rows[i]), Contents(GameRow::FromGame(games[positions[i]]))) << "row " << i;
}

} // namespace
} // namespace vantrel
