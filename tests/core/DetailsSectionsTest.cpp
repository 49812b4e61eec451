/*
 * Checks DetailsSections. Widths splits a header width into three parts, with equal sides and any
 * remainder in the middle. Flags reads a key, made of an id, a bar and a 26-character flag string,
 * into booleans in the order FlagFieldsInWritingOrder gives. GameId takes the key's first 32
 * characters, and FieldText shows the first non-empty field among the games whose l matches, or
 * "n/a" when none has it.
 */
#include "core/lists/DetailsSections.h"

#include "support/GameFixtures.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(DetailsSectionsTest, SplitsTheHeaderIntoThirdsWithTheRemainderInTheMiddle) {
    struct Case {
        int width;
        std::array<int, 3> widths;
    };
    // 328 is 3 × 109 with 1 left over, so the middle gets 110; 329 leaves 2 for a middle of 111;
    // widths 1 and 2 go wholly into the middle.
    const Case cases[] = {
        {328, {109, 110, 109}}, {329, {109, 111, 109}}, {330, {110, 110, 110}},
        {0, {0, 0, 0}},         {1, {0, 1, 0}},         {2, {0, 2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetailsSections::Widths(c.width), c.widths) << "width " << c.width;
}

TEST(DetailsSectionsTest, TheSectionsAlwaysFillTheHeader) {
    // Every width below 3000 must keep both rules: the parts sum to the width and the two sides
    // are equal.
    for (int width = 0; width < 3000; ++width) {
        const auto widths = DetailsSections::Widths(width);
        EXPECT_EQ(widths[0] + widths[1] + widths[2], width);
        EXPECT_EQ(widths[0], widths[2]);
    }
}

// The 26 characters of a flag string with "1" only at a 1-based position; "|" separates the groups.
std::string FlagStringWithOne(std::size_t position) {
    // Groups of 7, 6, 4, 3 and 2 digits with bars at positions 8, 15, 20 and 24, 26 characters in
    // all.
    std::string flags = "0000000|000000|0000|000|00";
    flags[position - 1] = '1';
    return flags;
}

TEST(DetailsSectionsTest, EachFlagIsReadFromItsOwnCharacter) {
    // The bar positions are skipped, so a07 sits at 7 but b01 at 9.
    const std::pair<std::string_view, std::size_t> positions[] = {
        {"a01", 1},  {"a02", 2},  {"a03", 3},  {"a04", 4},  {"a05", 5},  {"a06", 6},  {"a07", 7},  {"b01", 9},
        {"b02", 10}, {"b03", 11}, {"b04", 12}, {"b05", 13}, {"b06", 14}, {"c01", 16}, {"c02", 17}, {"c03", 18},
        {"c04", 19}, {"d01", 21}, {"d02", 22}, {"d03", 23}, {"e01", 25}, {"e02", 26},
    };
    const auto fields = FlagFieldsInWritingOrder();
    for (const auto& [code, position] : positions) {
        // Exactly one flag must be set: the one whose code matches the position.
        const auto flags = DetailsSections::Flags(test::MakeId(1) + "|" + FlagStringWithOne(position));
        ASSERT_TRUE(flags.has_value());
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ((*flags)[i], fields[i]->code == code) << "character " << position << ", flag " << fields[i]->code;
    }
}

TEST(DetailsSectionsTest, AnAlternatingFirstGroupAndFullOtherGroups) {
    // 1010101 clears a02, a04 and a06, and every other group is all ones.
    const auto flags = DetailsSections::Flags(test::MakeId(1) + "|1010101|111111|1111|111|11");
    ASSERT_TRUE(flags.has_value());
    const auto fields = FlagFieldsInWritingOrder();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const bool cleared = fields[i]->code == "a02" || fields[i]->code == "a04" || fields[i]->code == "a06";
        EXPECT_EQ((*flags)[i], !cleared) << fields[i]->code;
    }
}

TEST(DetailsSectionsTest, OnlyTheCharacterOneSetsAFlag) {
    // Only the '1' characters at positions 1 and 7 count; the space, x, 0, T and - all read as
    // unset.
    const auto flags = DetailsSections::Flags(test::MakeId(1) + "|1 x0T-1|000000|0000|000|00");
    ASSERT_TRUE(flags.has_value());
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ((*flags)[i], i == 0 || i == 6) << "character " << i + 1;
}

TEST(DetailsSectionsTest, AFlagStringOfAnyOtherLengthGivesNoFlags) {
    const std::string id = test::MakeId(1);
    // Flag strings of 25 and 27 characters, and an id one character short, all give no flags, so
    // the key must be exactly the expected length.
    const std::string keys[] = {
        "",
        id,
        id + "|",
        id + "|1111111|111111|1111|111|1",
        id + "|1111111|111111|1111|111|111",
        id.substr(1) + "|1111111|111111|1111|111|11",
    };
    for (const std::string& key : keys)
        EXPECT_FALSE(DetailsSections::Flags(key).has_value()) << key.size() << " characters";
}

TEST(DetailsSectionsTest, TheGameIdIsTheKeysFirst32Characters) {
    const std::string id = test::MakeId(1);
    EXPECT_EQ(DetailsSections::GameId(id + "|1111111|111111|1111|111|11"), id);
    // A key shorter than 32 characters comes back whole.
    EXPECT_EQ(DetailsSections::GameId("abc"), "abc");
}

TEST(DetailsSectionsTest, ASectionShowsTheFirstFilledFieldOfTheGamesWithTheId) {
    TGameList games;
    TGame empty = test::MakeGame(1);
    // Three games share the first game's l: the first has neither j nor k, the second only j, the
    // third both.
    empty.j.clear();
    empty.k.clear();
    games.Append(empty);
    TGame described = test::MakeGame(2);
    described.l = empty.l;
    described.j = "Second record's description";
    described.k.clear();
    games.Append(described);
    TGame later = test::MakeGame(3);
    later.l = empty.l;
    later.j = "Third record's description";
    later.k = "Third record's instructions";
    games.Append(later);
    games.Append(test::MakeGame(4));

    struct Case {
        std::string id;
        std::string TGame::*field;
        std::string text;
    };
    // For j the second game is the first with text, for k only the third has it, and an unknown or
    // empty l gives "n/a".
    const Case cases[] = {
        {empty.l, &TGame::j, "Second record's description"},
        {empty.l, &TGame::k, "Third record's instructions"},
        {test::MakeId(4), &TGame::j, test::MakeGame(4).j},
        {test::MakeId(4), &TGame::k, test::MakeGame(4).k},
        {test::MakeId(9), &TGame::j, "n/a"},
        {"", &TGame::j, "n/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetailsSections::FieldText(games, c.id, c.field), c.text) << c.id;
}

TEST(DetailsSectionsTest, AGameWithoutTheFieldShowsNotAvailable) {
    TGameList games;
    TGame game = test::MakeGame(1);
    game.j.clear();
    games.Append(game);
    // With j cleared there is no other game to fall back on, so j shows "n/a" while k is shown as
    // it is.
    EXPECT_EQ(DetailsSections::FieldText(games, game.l, &TGame::j), "n/a");
    EXPECT_EQ(DetailsSections::FieldText(games, game.l, &TGame::k), game.k);
}

} // namespace
} // namespace vantrel
