/*
 * Tests RegionTable, which maps region bit masks to table indexes and names. Bit n of a mask
 * offers region n, so 8192 is region 13 and 16 is region 4, listed in ascending order. A choice is
 * offered when the mask has several bits or none. IndexOf matches names exactly, counting case and
 * trailing spaces.
 */
#include "core/lists/RegionTable.h"

#include <gtest/gtest.h>
#include <vector>

namespace vantrel {
namespace {

TEST(RegionTableTest, MasksOfferRegionsInTableOrder) {
    EXPECT_EQ(RegionTable::Regions(8192), (std::vector<std::size_t>{13}));
    EXPECT_EQ(RegionTable::Regions(8192 + 16), (std::vector<std::size_t>{4, 13}));
    EXPECT_EQ(RegionTable::Name(4), "Germany");
    EXPECT_FALSE(RegionTable::OffersChoice(8192));
    // 1 is bit 0 alone, so like 8192 it offers a single region and no choice.
    EXPECT_FALSE(RegionTable::OffersChoice(1));
    EXPECT_TRUE(RegionTable::OffersChoice(8192 + 16));
    EXPECT_TRUE(RegionTable::OffersChoice(0));
    EXPECT_EQ(RegionTable::IndexOf("Great Britain"), 5u);
    for (const char* notARegion : {"", "usa", "Europe", "USA "})
        EXPECT_FALSE(RegionTable::IndexOf(notARegion).has_value()) << notARegion;
}

} // namespace
} // namespace vantrel
