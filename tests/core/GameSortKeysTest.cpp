#include "core/lists/GameSortKeys.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace vantrel {
namespace {

// Texts for every kind of section, with ties that differ in case or in the way a value is written,
// texts that do not parse, texts that share a long beginning and non-ASCII letters.
const std::vector<std::string> kTexts = {
    "alpha",
    "Alpha",
    "ALPHA",
    "alphabet",
    "alphabetical",
    "alphabetic!",
    "beta",
    "Zulu",
    "zulu",
    "Édition",
    "édition",
    "Über",
    "über",
    "",
    " ",
    "a",
    "12/31/2001",
    "01/01/2002",
    "1/1/2002",
    "1/5/2004",
    "01/05/2004",
    "13/01/2002",
    "tba",
    "TBA",
    "soon",
    "9.5",
    "10",
    "8.4",
    "8.40",
    "-0",
    "0",
    "n/a",
    "N/A",
    "1e3",
    "1000",
    "-2.5",
    " 7 ",
    "7",
    "inf",
    "-inf",
    "abcdefgh",
    "abcdefghi",
    "abcdefgH",
    "ABCDEFGHIJ",
    "abcdefg",
    "same long beginning 1",
    "Same Long Beginning 2",
};

std::vector<GameRow> RowsWithEverySectionSetTo(const std::vector<std::string>& texts) {
    std::vector<GameRow> rows;
    for (const std::string& text : texts) {
        GameRow row;
        row.title = text;
        row.columns.fill(text);
        rows.push_back(row);
    }
    return rows;
}

std::vector<int> RowNumbers(std::size_t count) {
    std::vector<int> rows(count);
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

TEST(GameSortKeysTest, KeysOrderEveryPairAsTheComparisonDoes) {
    const std::vector<GameRow> rows = RowsWithEverySectionSetTo(kTexts);
    for (const std::size_t section : {0u, 1u, 2u, 3u, 6u, 8u}) {
        const GameSortKeys keys(rows, section);
        const auto kind = GameOrdering::KindOfSection(static_cast<int>(section));
        for (int a = 0; a < static_cast<int>(rows.size()); ++a)
            for (int b = 0; b < static_cast<int>(rows.size()); ++b)
                EXPECT_EQ(keys.Less(a, b), GameOrdering::Compare(kind, kTexts[a], kTexts[b]) < 0)
                    << "section " << section << ": \"" << kTexts[a] << "\" before \"" << kTexts[b] << '"';
    }
}

// The order of a stable sort with the plain comparison, the way the lists have always sorted: equal
// rows keep the order they came in. (Spelt out with each row's place, as the sanitized build's
// library refuses std::stable_sort under C++23.)
std::vector<int> StableSorted(std::vector<int> rows, std::size_t section, bool ascending) {
    const auto kind = GameOrdering::KindOfSection(static_cast<int>(section));
    std::vector<std::size_t> place(kTexts.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        place[static_cast<std::size_t>(rows[i])] = i;
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int order = GameOrdering::Compare(kind, kTexts[a], kTexts[b]);
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        return place[static_cast<std::size_t>(a)] < place[static_cast<std::size_t>(b)];
    });
    return rows;
}

TEST(GameSortKeysTest, SortingKeepsEqualRowsInTheirOrderBothWays) {
    const std::vector<GameRow> rows = RowsWithEverySectionSetTo(kTexts);
    std::vector<int> scrambled = RowNumbers(rows.size());
    std::reverse(scrambled.begin(), scrambled.end());
    std::rotate(scrambled.begin(), scrambled.begin() + 17, scrambled.end());
    for (const std::size_t section : {0u, 1u, 2u, 6u}) {
        const GameSortKeys keys(rows, section);
        for (const bool ascending : {true, false}) {
            std::vector<int> sorted = scrambled;
            keys.SortStably(sorted, ascending);
            EXPECT_EQ(sorted, StableSorted(scrambled, section, ascending)) << section << ' ' << ascending;
            // Turning a stably sorted order is sorting it stably the other way.
            keys.Turn(sorted);
            EXPECT_EQ(sorted, StableSorted(StableSorted(scrambled, section, ascending), section, !ascending))
                << section << ' ' << ascending;
            // A few rows among many distinct values are sorted by comparison rather than by counting.
            const std::vector<int> few = {scrambled[0], scrambled[5], scrambled[9]};
            sorted = few;
            keys.SortStably(sorted, ascending);
            EXPECT_EQ(sorted, StableSorted(few, section, ascending)) << section << ' ' << ascending;
        }
    }
}

TEST(GameSortKeysTest, WithoutASectionRowsOrderByNumber) {
    const GameSortKeys keys(RowsWithEverySectionSetTo({"b", "a", "c"}), std::nullopt);
    std::vector<int> rows = {2, 0, 1};
    keys.SortStably(rows, true);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
    keys.SortStably(rows, false);
    EXPECT_EQ(rows, (std::vector<int>{2, 1, 0}));
}

TEST(GameSortKeysTest, MergedRowsGoInRunsAfterTheRowsEqualToTheirFirst) {
    // Rows 0 to 5: b, a, B, c, A, b.
    const GameSortKeys keys(RowsWithEverySectionSetTo({"b", "a", "B", "c", "A", "b"}), 0);
    // A goes after a; B and b follow it, before the b that A's run stops at.
    EXPECT_EQ(keys.Merge({1, 0, 3}, {4, 2, 5}, true), (std::vector<int>{1, 4, 2, 5, 0, 3}));
    EXPECT_EQ(keys.Merge({1, 0, 3}, {2, 5}, true), (std::vector<int>{1, 0, 2, 5, 3}));
    EXPECT_EQ(keys.Merge({3, 2, 1}, {5, 0, 4}, false), (std::vector<int>{3, 2, 5, 0, 4, 1}));
    EXPECT_EQ(keys.Merge({0}, {1, 4, 5}, true), (std::vector<int>{1, 4, 5, 0}));
    EXPECT_EQ(keys.Merge({}, {4, 1}, true), (std::vector<int>{4, 1}));
    EXPECT_EQ(keys.Merge({1, 0}, {}, true), (std::vector<int>{1, 0}));
}

TEST(GameSortKeysTest, KeysFollowChangedInsertedAndErasedRows) {
    std::vector<GameRow> rows = RowsWithEverySectionSetTo({"10", "9", "n/a", "2"});
    GameSortKeys keys(rows, 6);
    EXPECT_TRUE(keys.Less(1, 0));
    rows[1].columns[5] = "11";
    keys.Update(1, rows[1]);
    EXPECT_TRUE(keys.Less(0, 1));
    const std::vector<GameRow> inserted = RowsWithEverySectionSetTo({"1", "abc"});
    keys.Insert(1, inserted); // 10, 1, abc, 11, n/a, 2
    std::vector<int> order = RowNumbers(6);
    keys.SortStably(order, true);
    EXPECT_EQ(order, (std::vector<int>{1, 5, 0, 3, 2, 4}));
    keys.Erase(0, 2); // abc, 11, n/a, 2
    order = RowNumbers(4);
    keys.SortStably(order, true);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 0, 2}));
}

} // namespace
} // namespace vantrel
