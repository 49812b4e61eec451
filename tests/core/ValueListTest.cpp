/*
 * Checks that ValueList keeps values sorted and unique regardless of letter case, keeping the
 * first spelling added, and that Contains matches only whole values in any case.
 */
#include "core/app/ValueList.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ValueListTest, IsSortedWithoutDuplicatesIgnoringLetterCase) {
    ValueList list;
    for (const char* value : {"Teen", "everyone", "Mature", "TEEN", "Everyone", "Adults"})
        list.Add(value);
    EXPECT_EQ(list.Values(), (std::vector<std::string>{"Adults", "everyone", "Mature", "Teen"}));
    EXPECT_TRUE(list.Contains("mature"));
    EXPECT_FALSE(list.Contains("Matur"));
}

} // namespace
} // namespace vantrel
