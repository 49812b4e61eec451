/*
 * Checks GameListView's two models: Rows() holds the filled games in source order, and Order() is
 * the sorted, filtered view over them. Each test fills Rows(), acts on the view or its header, and
 * reads results back through Order(), so the expectations follow sorting and filtering rather than
 * fill order. The tests cover Qt's model checks, the sort kind of each column, the Origins region
 * picker and the row height set by the font size.
 */
#include "gui/components/GameListView.h"

#include "support/GameFixtures.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Each row index goes through Order(), so the returned texts follow the current sort and filter,
// not the source rows.
std::vector<std::string> ColumnInViewOrder(GameListView& list, int section) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.Order().rowCount(); ++row)
        texts.push_back(list.Order().index(row, section).data().toString().toStdString());
    return texts;
}

// Both testers stay alive for the whole test, so every fill, sort, append, filter, removal and
// check toggle is checked as it happens; Fatal mode stops at the first broken model rule. The
// count works out as 20 seeded games, plus 1 appended, minus the 2 removed: 19 source rows.
TEST(GameListViewTest, ModelsPassTheModelTester) {
    GameListView list;
    QAbstractItemModelTester sourceTester(&list.Rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester orderTester(&list.Order(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    TGameList games;
    for (int seed = 0; seed < 20; ++seed)
        games.Append(test::MakeGame(seed));
    list.Rows().Fill(games);
    list.sortByColumn(2, Qt::AscendingOrder);
    list.Rows().Append(test::MakeGame(99));
    list.Order().SetFilterWord(QStringLiteral("Game 1"));
    list.Rows().removeRows(3, 2);
    list.Rows().SetChecksVisible(true);
    EXPECT_EQ(list.Rows().rowCount(), 19);
    EXPECT_EQ(list.Order().rowCount(), 11) << "\"Game 1\" and \"Game 10\" to \"Game 19\"";
}

// Each column orders by its kind. Titles ignore letter case. Release dates compare as dates, so
// 12/31/2001 comes before 05/05/2002, and "tba" goes last. Ratings compare as numbers, so 8.25 <
// 9.5 < 10, and the empty rating goes last.
TEST(GameListViewTest, ColumnsSortByTheirKind) {
    GameListView list;
    TGameList games;
    const std::tuple<const char*, const char*, const char*, const char*> rows[] = {
        {"beta", "Germany", "02/01/2003", "9.5"},
        {"Alpha", "USA", "12/31/2001", "10"},
        {"gamma", "Japan", "tba", ""},
        {"Delta", "France", "05/05/2002", "8.25"},
    };
    for (const auto& [title, origin, release, rating] : rows) {
        TGame game;
        game.a = title;
        game.c = origin;
        game.b = release;
        game.g = rating;
        games.Append(game);
    }
    list.Rows().Fill(games);
    list.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(ColumnInViewOrder(list, 0), (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
    list.sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(ColumnInViewOrder(list, 0), (std::vector<std::string>{"Alpha", "Delta", "beta", "gamma"}));
    list.sortByColumn(6, Qt::AscendingOrder);
    EXPECT_EQ(ColumnInViewOrder(list, 0), (std::vector<std::string>{"Delta", "beta", "Alpha", "gamma"}));
    // The Origins column (section 1) leaves the rating order in place.
    list.sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(ColumnInViewOrder(list, 0), (std::vector<std::string>{"Delta", "beta", "Alpha", "gamma"}))
        << "the Origins column does not order the rows";
    EXPECT_EQ(list.header()->sortIndicatorSection(), 6) << "and shows no arrow: the rating's stays";
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::AscendingOrder);

    // A click on the Origins header, as the user makes it.
    list.resize(900, 200);
    list.show();
    // Clicking the middle of the Origins section at y = 5 lands inside the header, so it goes
    // through the same path as a user's click.
    const int originsMiddle = list.header()->sectionViewportPosition(1) + list.header()->sectionSize(1) / 2;
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, QPoint(originsMiddle, 5));
    EXPECT_EQ(list.header()->sortIndicatorSection(), 6);
    EXPECT_EQ(ColumnInViewOrder(list, 0), (std::vector<std::string>{"Delta", "beta", "Alpha", "gamma"}));
}

// The region mask set on row 0 yields exactly two picker entries, Germany before USA.
TEST(GameListViewTest, TheRegionPickerOffersTheRowsRegionsAndChangesTheRowOnly) {
    GameListView list;
    list.resize(700, 300);
    TGameList games;
    games.Append(test::MakeGame(1));
    list.Rows().Fill(games);
    list.Rows().SetRegionMask(0, 8192 + 16);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QModelIndex origins = list.Order().index(0, 1);
    QTest::mouseRelease(list.viewport(), Qt::RightButton, Qt::NoModifier, list.visualRect(origins).center());
    auto* picker = list.findChild<QComboBox*>(QStringLiteral("region_picker"));
    ASSERT_NE(picker, nullptr) << "releasing any button over the Origins cell opens the picker";
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Germany"));
    EXPECT_EQ(picker->itemText(1), QStringLiteral("USA"));
    EXPECT_FALSE(picker->itemIcon(0).isNull());
    picker->setCurrentIndex(0);
    // Setting the current index alone does not emit activated, so the test emits it by hand, as a
    // user's pick would.
    Q_EMIT picker->activated(0);
    QApplication::processEvents();
    EXPECT_EQ(origins.data().toString(), QStringLiteral("Germany"));
    EXPECT_EQ(games[0].c, "USA") << "the game record keeps its origin";
}

// Default font rows are 19 pixels high and 12-point rows are 24. Events are processed so the view
// lays out again before measuring.
TEST(GameListViewTest, FontSizeSetsTheRowHeight) {
    GameListView list;
    TGameList games;
    games.Append(test::MakeGame(1));
    list.Rows().Fill(games);
    list.resize(600, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.visualRect(list.Order().index(0, 0)).height(), 19);
    list.SetFontSize(12);
    QApplication::processEvents();
    EXPECT_EQ(list.visualRect(list.Order().index(0, 0)).height(), 24);
    EXPECT_EQ(list.font().pointSize(), 12);
    EXPECT_TRUE(list.header()->font().bold());
}

} // namespace
} // namespace vantrel
