#include "core/lists/GameRow.h"

#include "support/GameFixtures.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vantrel
