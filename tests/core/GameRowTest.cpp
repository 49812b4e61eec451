#include "core/lists/GameRow.h"

#include "core/lists/GameOrdering.h"
#include "core/lists/RegionTable.h"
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

TEST(RegionTableTest, MasksOfferRegionsInTableOrder) {
    EXPECT_EQ(RegionTable::Regions(8192), (std::vector<std::size_t>{13}));
    EXPECT_EQ(RegionTable::Regions(8192 + 16), (std::vector<std::size_t>{4, 13}));
    EXPECT_EQ(RegionTable::Name(4), "Germany");
    EXPECT_FALSE(RegionTable::OffersChoice(8192));
    EXPECT_FALSE(RegionTable::OffersChoice(1));
    EXPECT_TRUE(RegionTable::OffersChoice(8192 + 16));
    EXPECT_TRUE(RegionTable::OffersChoice(0));
    EXPECT_EQ(RegionTable::IndexOf("Great Britain"), 5u);
    for (const char* notARegion : {"", "usa", "Europe", "USA "})
        EXPECT_FALSE(RegionTable::IndexOf(notARegion).has_value()) << notARegion;
}

TEST(GameOrderingTest, EachColumnSortsByItsKind) {
    using Kind = GameOrdering::Kind;
    struct Case {
        int section;
        const char* left;
        const char* right;
        int expected;
    };
    const Case cases[] = {
        {0, "alpha", "Beta", -1},
        {0, "Zulu", "alpha", 1},
        {0, "same", "SAME", 0},
        {2, "12/31/2001", "01/01/2002", -1},
        {2, "1/5/2004", "01/05/2004", 0},
        {2, "02/01/2003", "11/30/2002", 1},
        {2, "soon", "01/01/2002", 1},
        {2, "", "12/12/2012", 1},
        {2, "13/01/2002", "tba", -1},
        {6, "9.5", "10", -1},
        {6, "8.4", "8.40", 0},
        {6, "", "1", 1},
        {6, "n/a", "N/A", 0},
        {1, "USA", "Germany", 0},
        {3, "Action", "action", 0},
    };
    for (const Case& c : cases) {
        const Kind kind = GameOrdering::KindOfSection(c.section);
        const int result = GameOrdering::Compare(kind, c.left, c.right);
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.section << ": " << c.left << " vs " << c.right;
    }
}

} // namespace
} // namespace vantrel
