// The orders and narrowing that the game lists show, row for row, ties included: each sort is
// stable on the order shown before it, and rows that come into view go in by runs, as the cases
// below spell out.

#include "core/lists/GameOrdering.h"
#include "core/lists/GameRowFilter.h"
#include "gui/components/GameListView.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <numeric>

namespace vantrel {
namespace {

// Title, release, origin, genre, publisher, developer, rating, players, ESRB. Most columns have
// ties that differ in letter case or in the way a value is written, and texts with non-ASCII
// letters, which order by their bytes.
const std::array<std::array<const char*, 9>, 14> kRows = {{
    {"apple", "1/5/2004", "USA", "Racing", "Kestrel", "Halberd", "9.5", "1", "Teen"},
    {"Zebra", "01/05/2004", "Japan", "racing", "kestrel", "Bluefen", "10", "1-2", "Everyone"},
    {"Édition", "tba", "France", "Puzzle", "Über Soft", "halberd", "8.4", "1", "teen"},
    {"Apple", "12/31/2001", "USA", "Sports", "Bluefen", "Nordvik", "8.40", "2-8", "Mature"},
    {"édition", "TBA", "Germany", "RACING", "Kestrel", "Halberd", "n/a", "1-4", "Teen"},
    {"zebra", "", "Sweden", "Puzzle", "Über Soft", "Fjellgrind", "N/A", "1", "E10+"},
    {"Über", "02/01/2003", "Japan", "sports", "Bluefen", "nordvik", "", "1-2", "Mature"},
    {"banana", "2/1/2003", "Canada", "Action", "Redmarch", "Halberd", "9.5", "1", "Everyone"},
    {"APPLE", "soon", "USA", "action", "redmarch", "Bluefen", "-0", "1-16", "teen"},
    {"Banana", "05/05/2002", "Norway", "Puzzle", "Kestrel", "Kestrel", "0", "1", "E10+"},
    {"über", "13/01/2002", "Japan", "Racing", "Fjellgrind", "Halberd", "7", "1-2", "Teen"},
    {"cherry", "1/5/2004", "USA", "racing", "Kestrel", "halberd", "10.0", "1", "Everyone"},
    {"Cherry pie", "12/31/2001", "USA", "Sports", "bluefen", "Nordvik", "8.4", "2-8", "Mature"},
    {"zebra crossing", "01/05/2004", "Spain", "Puzzle", "Über Soft", "Fjellgrind", "abc", "1", "Teen"},
}};

TGame GameOf(const std::array<const char*, 9>& row) {
    TGame game;
    game.a = row[0], game.b = row[1], game.c = row[2], game.d = row[3], game.e = row[4];
    game.f = row[5], game.g = row[6], game.h = row[7], game.i = row[8];
    return game;
}

TGameList Games() {
    TGameList games;
    for (const auto& row : kRows)
        games.Append(GameOf(row));
    return games;
}

std::vector<int> ShownRows(const GameListView& list) {
    std::vector<int> rows;
    for (int row = 0; row < list.Order().rowCount(); ++row)
        rows.push_back(list.Order().mapToSource(list.Order().index(row, 0)).row());
    return rows;
}

// What the lists show, worked out with the plain comparison: a stable sort of the order shown.
struct Expected {
    const GameListModel& rows;
    int column = 0;
    bool ascending = true;

    int Compare(int a, int b) const {
        const auto section = static_cast<std::size_t>(column);
        return GameOrdering::Compare(GameOrdering::KindOfSection(column), rows.Row(a).SectionText(section),
                                     rows.Row(b).SectionText(section));
    }
    bool Before(int a, int b) const { return ascending ? Compare(a, b) < 0 : Compare(a, b) > 0; }
    void Sort(std::vector<int>& shown) const {
        std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) { return Before(a, b); });
    }
};

TEST(GameListOrderTest, AFreshFillShowsTitlesWithTiesInFillOrder) {
    GameListView list;
    list.Rows().Fill(Games());
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    EXPECT_EQ(ShownRows(list), (std::vector<int>{0, 3, 8, 7, 9, 11, 12, 1, 5, 13, 2, 6, 4, 10}))
        << "apple, Apple, APPLE, banana, Banana, cherry, Cherry pie, Zebra, zebra, zebra crossing, then by "
           "the UTF-8 bytes of É, Ü, é and ü";
    EXPECT_EQ(list.Order().SourceRowsInOrder(), ShownRows(list));
}

// Large fills build their rows, sort keys and search texts on two threads; what they show must be
// what the plain comparison and filter give, ties in fill order.
TEST(GameListOrderTest, ALargeFreshFillOrdersAndNarrowsAsASmallOneDoes) {
    TGameList games;
    const std::size_t count = 2 * GameRow::kRowsWorthSharing + 1;
    for (std::size_t i = 0; i < count; ++i) {
        TGame game = GameOf(kRows[i % kRows.size()]);
        if (i % 3 != 0)
            game.a += " " + std::to_string(i % 5);
        games.Append(game);
    }
    GameListView list;
    list.Rows().Fill(games);
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    const Expected byTitle{list.Rows()};
    std::vector<int> expected(count);
    std::iota(expected.begin(), expected.end(), 0);
    std::sort(expected.begin(), expected.end(), [&](int a, int b) {
        const int order = byTitle.Compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    ASSERT_EQ(ShownRows(list), expected);

    list.Order().SetFilterWord(QStringLiteral("APPLE 2"));
    const GameRowFilter filter("APPLE 2");
    std::erase_if(expected, [&](int row) { return !filter.Matches(list.Rows().Row(row)); });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(ShownRows(list), expected);
}

TEST(GameListOrderTest, EachSortIsStableOnTheOrderShownBeforeIt) {
    GameListView list;
    QAbstractItemModelTester tester(&list.Order(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.Rows().Fill(Games());
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    std::vector<int> expected = ShownRows(list);
    const std::pair<int, Qt::SortOrder> steps[] = {
        {2, Qt::AscendingOrder},  {2, Qt::DescendingOrder}, {6, Qt::AscendingOrder},  {3, Qt::DescendingOrder},
        {3, Qt::AscendingOrder},  {1, Qt::AscendingOrder},  {4, Qt::AscendingOrder},  {5, Qt::DescendingOrder},
        {0, Qt::DescendingOrder}, {6, Qt::DescendingOrder}, {7, Qt::AscendingOrder},  {8, Qt::DescendingOrder},
        {8, Qt::AscendingOrder},  {0, Qt::AscendingOrder},  {0, Qt::DescendingOrder}, {2, Qt::DescendingOrder},
    };
    std::pair<int, Qt::SortOrder> last{0, Qt::AscendingOrder};
    for (const auto& [column, order] : steps) {
        list.sortByColumn(column, order);
        // Origins orders nothing, and the list goes back to the order it had.
        if (column != GameListModel::kOriginsSection)
            last = {column, order};
        Expected{list.Rows(), last.first, last.second == Qt::AscendingOrder}.Sort(expected);
        EXPECT_EQ(ShownRows(list), expected) << "column " << column << (order == Qt::AscendingOrder ? " up" : " down");
        std::vector<int> all(kRows.size());
        std::iota(all.begin(), all.end(), 0);
        Expected{list.Rows(), last.first, last.second == Qt::AscendingOrder}.Sort(all);
        EXPECT_EQ(list.Order().SourceRowsInOrder(), all) << "column " << column << ": ties in list order";
    }
}

TEST(GameListOrderTest, RowsBackInViewGoAfterTheRowsEqualToThem) {
    GameListView list;
    QAbstractItemModelTester tester(&list.Order(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.Rows().Fill(Games());
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    list.sortByColumn(5, Qt::AscendingOrder);
    list.sortByColumn(3, Qt::AscendingOrder);
    // Genre, then developer, then title: Action (APPLE, banana), Puzzle (zebra, zebra crossing,
    // Édition, Banana), Racing ...
    ASSERT_EQ(ShownRows(list), (std::vector<int>{8, 7, 5, 13, 2, 9, 1, 0, 11, 4, 10, 3, 12, 6}));
    list.Order().SetFilterWord(QStringLiteral("kestrel"));
    EXPECT_EQ(ShownRows(list), (std::vector<int>{9, 1, 0, 11, 4})) << "the shown rows keep their order";
    list.sortByColumn(3, Qt::DescendingOrder);
    EXPECT_EQ(ShownRows(list), (std::vector<int>{1, 0, 11, 4, 9}));
    list.Order().SetFilterWord(QString());
    // The returning rows, sorted with ties in list order, go in runs: a run starts with a row that goes
    // after the shown rows equal to it, and takes in the rows that follow it up to the first that sorts
    // after the shown row it stops at. So Racing's returning row goes before the shown Racing rows.
    EXPECT_EQ(ShownRows(list), (std::vector<int>{3, 6, 12, 10, 1, 0, 11, 4, 9, 2, 5, 13, 7, 8}));
}

TEST(GameListOrderTest, NewAndChangedRowsTakeTheirPlaceAfterEqualRows) {
    GameListView list;
    QAbstractItemModelTester tester(&list.Order(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    TGameList games = Games();
    list.Rows().Fill(games);
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    TGame added;
    added.a = "Apple";
    added.d = "Racing";
    const int row = list.Rows().Append(added);
    std::vector<int> shown = ShownRows(list);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), row) - shown.begin(), 3) << "after apple, Apple and APPLE";

    // A title changed to one that ties: the row goes after its equals; unchanged rows stay.
    TGame renamed = games[7];
    renamed.a = "CHERRY";
    list.Rows().Replace(7, renamed);
    EXPECT_EQ(ShownRows(list), (std::vector<int>{0, 3, 8, row, 9, 11, 7, 12, 1, 5, 13, 2, 6, 4, 10}));
    // Changes that leave the sort column's texts as they were move no row, ties included.
    list.sortByColumn(8, Qt::AscendingOrder);
    const std::vector<int> byRating = ShownRows(list);
    list.Rows().SetChecksVisible(true);
    list.Rows().SetChecks(std::vector<bool>(15, true));
    list.Rows().Replace(3, games[3]);
    EXPECT_EQ(ShownRows(list), byRating);
}

TEST(GameListOrderTest, AChangedOriginIsFilteredAgain) {
    GameListView list;
    QAbstractItemModelTester tester(&list.Order(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.Rows().Fill(Games());
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    list.Order().SetFilterWord(QStringLiteral("germany"));
    ASSERT_EQ(ShownRows(list), (std::vector<int>{4}));
    list.Order().setData(list.Order().index(0, GameListModel::kOriginsSection), QStringLiteral("Canada"));
    EXPECT_EQ(ShownRows(list), std::vector<int>{});
    list.Rows().setData(list.Rows().index(7, GameListModel::kOriginsSection), QStringLiteral("Germany"));
    list.Rows().setData(list.Rows().index(0, GameListModel::kOriginsSection), QStringLiteral("GERMANY"));
    EXPECT_EQ(ShownRows(list), (std::vector<int>{0, 7}));
}

TEST(GameListOrderTest, TheFilterFollowsEveryTypedWord) {
    GameListView list;
    QAbstractItemModelTester tester(&list.Order(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.Rows().Fill(Games());
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    struct Step {
        const char* word;
        std::vector<int> shown;
    };
    const Step steps[] = {
        {"a", {0, 3, 8, 7, 9, 11, 12, 1, 5, 13, 2, 6, 4, 10}},
        {"ap", {0, 3, 8, 1, 6, 10}},
        {"APPLE", {0, 3, 8}},
        {"appl", {0, 3, 8}},
        {"pple", {0, 3, 8}},
        {"", {0, 3, 8, 7, 9, 11, 12, 1, 5, 13, 2, 6, 4, 10}},
        {"  kestrel ", {0, 9, 11, 1, 4}},
        {"kestrel halberd", {}},
        {"applejapan", {}},
        {"teen", {0, 8, 13, 2, 4, 10}},
        {"ÜBER", {5, 13, 2, 6}},
        {"über", {10}},
        {"Über", {5, 13, 2, 6}},
        {"ber", {0, 7, 11, 5, 13, 2, 6, 4, 10}},
        {"édition", {4}},
        {"DITION", {2, 4}},
        {"1-", {8, 1, 6, 4, 10}},
        {"1-2", {1, 6, 10}},
        {"1-", {8, 1, 6, 4, 10}},
        // apple to zebra come back as one run before Zebra, the first shown row after apple.
        {"", {8, 0, 3, 7, 9, 11, 12, 5, 1, 13, 2, 6, 4, 10}},
    };
    for (const Step& step : steps) {
        list.Order().SetFilterWord(QString::fromUtf8(step.word));
        EXPECT_EQ(ShownRows(list), step.shown) << '"' << step.word << '"';
        std::vector<int> matching;
        const GameRowFilter filter(step.word);
        for (const int row : ShownRows(list))
            matching.push_back(filter.Matches(list.Rows().Row(row)) ? row : -1);
        EXPECT_EQ(matching, ShownRows(list)) << "only rows the filter keeps: \"" << step.word << '"';
    }
}

TEST(GameListOrderTest, TheSelectedRowStaysSelectedWhileShown) {
    GameListView list;
    list.Rows().Fill(Games());
    list.ShowCountAndSortByTitle(QStringLiteral("Titles"));
    list.SelectRowAtTop(9);
    list.Order().SetFilterWord(QStringLiteral("puzzle"));
    EXPECT_EQ(list.SelectedRow(), 9);
    EXPECT_EQ(list.Order().mapToSource(list.currentIndex()).row(), 9);
    list.sortByColumn(4, Qt::DescendingOrder);
    EXPECT_EQ(list.SelectedRow(), 9) << "sorting moves the selection with its row";
    list.Order().SetFilterWord(QStringLiteral("puzzle e10"));
    EXPECT_EQ(list.SelectedRow(), -1);
    list.Order().SetFilterWord(QString());
    EXPECT_EQ(list.SelectedRow(), -1) << "a hidden row does not come back selected";
}

} // namespace
} // namespace vantrel
