/*
 * Checks how GameOrdering compares two cell texts by their column's kind. Titles and genres
 * compare as text, ignoring case. Release dates compare as dates whatever their zero padding, with
 * words or empty text after them. Ratings compare as numbers, so 8.4 equals 8.40. Origins always
 * compare equal.
 */
#include "core/lists/GameOrdering.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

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
        // Only the sign of Compare is checked.
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.section << ": " << c.left << " vs " << c.right;
    }
}

} // namespace
} // namespace vantrel
