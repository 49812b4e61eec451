/*
 * Checks that UpdateNumberTable::Parse accepts only the exact decimal spelling of a number from 0
 * to 65535. It also checks that a table built from a game list maps each number to the index of
 * the first game whose m field parses to it, agreeing with TGameList::FindByUpdateNumber on the
 * printed number.
 */
#include "core/update/UpdateNumberTable.h"

#include "support/GameFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace vantrel {
namespace {

// Only a number written as it prints matches, exactly as comparing with the printed entry would.
TEST(UpdateNumberTableTest, OnlyNumbersWrittenAsTheyPrintAreRead) {
    const struct {
        const char* text;
        std::optional<std::uint16_t> number;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"65535", 65535},
        {"1234", 1234},
        {"", std::nullopt},
        {"007", std::nullopt},
        {"00", std::nullopt},
        {"65536", std::nullopt},
        {"123456", std::nullopt},
        {"+1", std::nullopt},
        {"-1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1a", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateNumberTable::Parse(c.text), c.number) << '"' << c.text << '"';
        if (c.number) {
            // Each accepted text must print back unchanged, so the cases hold only canonical
            // spellings.
            EXPECT_EQ(std::to_string(*c.number), c.text);
        }
    }
}

TEST(UpdateNumberTableTest, EachNumberLeadsToItsFirstGame) {
    TGameList games;
    // Games 0 and 3 hold "5", games 2 and 6 hold "7", and game 4 holds "65535". Neither "007" nor
    // "" parses, so 7 finds game 2, and neither 0 nor 6 finds a game.
    const char* numbers[] = {"5", "007", "7", "5", "65535", "", "7"};
    for (int i = 0; i < 7; ++i) {
        TGame game = test::MakeGame(i);
        game.m = numbers[i];
        games.Append(game);
    }
    const UpdateNumberTable table(games);
    EXPECT_EQ(table.FirstGame(5), 0u);
    EXPECT_EQ(table.FirstGame(7), 2u) << "\"007\" is not 7";
    EXPECT_EQ(table.FirstGame(65535), 4u);
    EXPECT_FALSE(table.FirstGame(0));
    EXPECT_FALSE(table.FirstGame(6));
    // Both the found and the missing numbers must match the list's own lookup by text.
    for (std::uint16_t n : {0, 5, 6, 7, 65535})
        EXPECT_EQ(table.FirstGame(n), games.FindByUpdateNumber(std::to_string(n))) << n;
}

} // namespace
} // namespace vantrel
