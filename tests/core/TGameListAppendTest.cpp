/*
 * Tests AppendBuilt, which hands a default TGame to a callback, appends what the callback fills,
 * returns a reference to the stored record and keeps the look-ups current. A fill that throws must
 * leave the size and every look-up unchanged.
 */
#include "core/database/TGameList.h"
#include "support/GameFixtures.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vantrel {
namespace {

TEST(TGameListAppendTest, ARecordBuiltInPlaceIsAppendedAndFound) {
    TGameList games;
    games.Append(test::MakeGame(1));
    ASSERT_EQ(games.FindById(test::MakeId(1)), 0u) << "the indexes are built before the append";

    const TGame& added = games.AppendBuilt([](TGame& game) {
        EXPECT_EQ(game, TGame{}) << "fill starts from an empty record";
        game = test::MakeGame(2);
        // Reusing the first game's title gives the title look-up two matches, and position 0 must
        // still win.
        game.a = test::MakeGame(1).a;
    });
    ASSERT_EQ(games.Size(), 2u);
    EXPECT_EQ(&added, &games[1]);
    EXPECT_EQ(games[1].l, test::MakeId(2));
    EXPECT_EQ(games.FindById(test::MakeId(2)), 1u);
    EXPECT_EQ(games.FindByUpdateNumber(test::MakeGame(2).m), 1u);
    EXPECT_EQ(games.FindByTitle(test::MakeGame(1).a), 0u) << "the first game with a title stays the answer";
}

TEST(TGameListAppendTest, AFillThatThrowsLeavesTheListAsItWas) {
    TGameList games;
    games.Append(test::MakeGame(1));
    ASSERT_TRUE(games.FindById(test::MakeId(1)));
    EXPECT_THROW(games.AppendBuilt([](TGame& game) {
        game = test::MakeGame(2);
        throw std::runtime_error("no room");
    }),
                 std::runtime_error);
    EXPECT_EQ(games.Size(), 1u);
    EXPECT_FALSE(games.FindById(test::MakeId(2)));
    // After the failed fill, the next record lands at position 1, so no half-added slot was left
    // behind.
    games.AppendBuilt([](TGame& game) { game = test::MakeGame(3); });
    EXPECT_EQ(games.FindById(test::MakeId(3)), 1u);
}

} // namespace
} // namespace vantrel
