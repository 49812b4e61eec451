/*
 * Tests the look-ups of TGameList. FindById, FindByUpdateNumber and FindByTitle each answer the
 * position of the first game whose l, m or a field equals the value exactly, or nullopt when none
 * does. The tests follow those answers through Append, AppendBuilt, Replace, Clear and copying. A
 * seeded random run compares every look-up with ScanFor, a plain linear scan.
 */
#include "core/database/TGameList.h"

#include "support/GameFixtures.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace vantrel {
namespace {

TEST(TGameListTest, LookUpsAnswerTheFirstMatch) {
    TGameList games;
    TGame first = test::MakeGame(1);
    TGame second = test::MakeGame(2);
    // The second game shares the first's title and m value, so both look-ups must pick position 0
    // over 1.
    second.a = first.a;
    second.m = first.m;
    games.Append(first);
    games.Append(second);
    EXPECT_EQ(games.FindByTitle(first.a), 0u);
    EXPECT_EQ(games.FindByUpdateNumber(first.m), 0u);
    EXPECT_EQ(games.FindById(second.l), 1u);
    EXPECT_FALSE(games.FindById(test::MakeId(3)).has_value());
    // A leading space is not trimmed, and title matching keeps letter case, so neither value
    // matches.
    EXPECT_FALSE(games.FindById(std::string(second.l).insert(0, " ")).has_value());
    EXPECT_FALSE(games.FindByTitle("game 1").has_value()) << "titles compare with letter case";

    TGame third = test::MakeGame(3);
    third.a = first.a;
    games.Append(third); // appending after a look-up keeps the earlier match
    EXPECT_EQ(games.FindByTitle(first.a), 0u);
    EXPECT_EQ(games.FindById(third.l), 2u);

    TGame renamed = first;
    renamed.a = "Renamed";
    // Renaming position 0 hands its old title to the next holder, position 1, and the new title
    // answers 0.
    games.Replace(0, renamed);
    EXPECT_EQ(games.FindByTitle(first.a), 1u);
    EXPECT_EQ(games.FindByTitle("Renamed"), 0u);

    // Clear must empty the look-ups as well as the games.
    games.Clear();
    EXPECT_FALSE(games.FindById(first.l).has_value());
}

TEST(TGameListTest, ARecordBuiltInPlaceIsAppendedAndFound) {
    TGameList games;
    games.Append(test::MakeGame(1));
    ASSERT_EQ(games.FindById(test::MakeId(1)), 0u) << "the indexes are built before the append";

    const TGame& added = games.AppendBuilt([](TGame& game) {
        EXPECT_EQ(game, TGame{}) << "fill starts from an empty record";
        game = test::MakeGame(2);
        game.a = test::MakeGame(1).a;
    });
    ASSERT_EQ(games.Size(), 2u);
    EXPECT_EQ(&added, &games[1]);
    EXPECT_EQ(games[1].l, test::MakeId(2));
    EXPECT_EQ(games.FindById(test::MakeId(2)), 1u);
    EXPECT_EQ(games.FindByUpdateNumber(test::MakeGame(2).m), 1u);
    EXPECT_EQ(games.FindByTitle(test::MakeGame(1).a), 0u) << "the first game with a title stays the answer";
}

TEST(TGameListTest, AFillThatThrowsLeavesTheListAsItWas) {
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
    // Position 1 for the next append shows that the thrown fill left no slot behind.
    games.AppendBuilt([](TGame& game) { game = test::MakeGame(3); });
    EXPECT_EQ(games.FindById(test::MakeId(3)), 1u);
}

// The first position whose field equals value, found the slow, obvious way.
std::optional<std::size_t> ScanFor(const TGameList& games, std::string TGame::*field, const std::string& value) {
    for (std::size_t i = 0; i < games.Size(); ++i)
        if (games[i].*field == value)
            return i;
    return std::nullopt;
}

// Every look-up agrees with a scan after random appends and replacements. Few distinct values
// make long runs of equal values and crowded tables; replacements empty values out, so entries
// leave the table and later ones move back into their places.
TEST(TGameListTest, LookUpsAgreeWithAScanThroughAppendsAndReplacements) {
    // The fixed seed makes every run, and any failing step, repeat exactly.
    std::mt19937 random(11);
    const auto pick = [&random](int distinct) { return "v" + std::to_string(random() % distinct); };
    // With one distinct value every field is v0, so each look-up has as many matches as there are
    // games; with 400 values, most values are unique.
    for (const int distinct : {1, 3, 40, 400}) {
        TGameList games;
        for (int step = 0; step < 1500; ++step) {
            TGame game = test::MakeGame(step);
            game.l = pick(distinct);
            game.m = pick(distinct);
            game.a = pick(distinct);
            // Once the list holds a game, about one step in three replaces a random position
            // instead of appending. The Empty check keeps the modulo off zero.
            if (games.Empty() || random() % 3 != 0)
                games.Append(std::move(game));
            else
                games.Replace(random() % games.Size(), std::move(game));

            // Look-ups are checked only on steps divisible by 7, step 0 included.
            if (step % 7 != 0)
                continue;
            // Probing up to distinct itself includes one value, v<distinct>, that never occurs, so
            // both sides must answer nullopt for it.
            for (int probe = 0; probe < distinct + 1; ++probe) {
                const std::string value = "v" + std::to_string(probe);
                ASSERT_EQ(games.FindById(value), ScanFor(games, &TGame::l, value)) << distinct << " " << step;
                ASSERT_EQ(games.FindByUpdateNumber(value), ScanFor(games, &TGame::m, value)) << distinct << " " << step;
                ASSERT_EQ(games.FindByTitle(value), ScanFor(games, &TGame::a, value)) << distinct << " " << step;
            }
        }
    }
}

TEST(TGameListTest, ACopyAnswersForItsOwnGames) {
    TGameList games;
    games.Append(test::MakeGame(1));
    ASSERT_EQ(games.FindById(test::MakeId(1)), 0u);
    // The copy is taken after a look-up, and replacing its only game must change only its own
    // answers, so the two lists cannot share index state.
    TGameList copy = games;
    TGame renamed = test::MakeGame(2);
    copy.Replace(0, renamed);
    EXPECT_EQ(copy.FindById(test::MakeId(2)), 0u);
    EXPECT_FALSE(copy.FindById(test::MakeId(1)));
    EXPECT_EQ(games.FindById(test::MakeId(1)), 0u);
    EXPECT_FALSE(games.FindById(test::MakeId(2)));
}

} // namespace
} // namespace vantrel
