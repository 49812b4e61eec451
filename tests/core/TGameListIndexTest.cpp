#include "core/database/TGameList.h"
#include "support/GameFixtures.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace vantrel {
namespace {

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
TEST(TGameListIndexTest, LookUpsAgreeWithAScanThroughAppendsAndReplacements) {
    std::mt19937 random(11);
    const auto pick = [&random](int distinct) { return "v" + std::to_string(random() % distinct); };
    for (const int distinct : {1, 3, 40, 400}) {
        TGameList games;
        for (int step = 0; step < 1500; ++step) {
            TGame game = test::MakeGame(step);
            game.l = pick(distinct);
            game.m = pick(distinct);
            game.a = pick(distinct);
            if (games.Empty() || random() % 3 != 0)
                games.Append(std::move(game));
            else
                games.Replace(random() % games.Size(), std::move(game));

            if (step % 7 != 0)
                continue;
            for (int probe = 0; probe < distinct + 1; ++probe) {
                const std::string value = "v" + std::to_string(probe);
                ASSERT_EQ(games.FindById(value), ScanFor(games, &TGame::l, value)) << distinct << " " << step;
                ASSERT_EQ(games.FindByUpdateNumber(value), ScanFor(games, &TGame::m, value)) << distinct << " " << step;
                ASSERT_EQ(games.FindByTitle(value), ScanFor(games, &TGame::a, value)) << distinct << " " << step;
            }
        }
    }
}

TEST(TGameListIndexTest, ACopyAnswersForItsOwnGames) {
    TGameList games;
    games.Append(test::MakeGame(1));
    ASSERT_EQ(games.FindById(test::MakeId(1)), 0u);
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
