/*
 * Runs the same GameListView checks through the main window's build, then drives Tmain_form on a
 * temporary directory with scripted dialogs and an in-memory password store. The collection tests
 * share one mygames.dat file in that directory: adding and removing games rewrites it, and the
 * check-mark menus read it. The notes test builds the form twice on one directory to show that
 * text typed in the details memo is written to disk and read back.
 */
#include "GuiDoubles.h"
#include "gui/components/GameListView.h"
#include "gui/main/Tmain_form.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The texts come from Order(), so they show the current sort and filter.
std::vector<std::string> ColumnInViewOrder(GameListView& list, int section) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.Order().rowCount(); ++row)
        texts.push_back(list.Order().index(row, section).data().toString().toStdString());
    return texts;
}

// Qt's model rules are checked through a fill, sort, append, filter, removal and check toggle: 20
// + 1 − 2 leaves 19 source rows.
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

// Titles ignore case, release dates order by date with "tba" last, ratings order by number with
// the empty one last, and Origins leaves the order as it was.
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
    list.sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(ColumnInViewOrder(list, 0), (std::vector<std::string>{"Delta", "beta", "Alpha", "gamma"}))
        << "the Origins column does not order the rows";
}

// The picker opens on a button release over the Origins cell and changes only the row's text, not
// the TGame record in games.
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
    Q_EMIT picker->activated(0);
    QApplication::processEvents();
    EXPECT_EQ(origins.data().toString(), QStringLiteral("Germany"));
    EXPECT_EQ(games[0].c, "USA") << "the game record keeps its origin";
}

// Row height follows the font size: 19 pixels by default, 24 at 12 points, with a bold header.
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

// The fixture builds four games; the fourth takes the first one's title but keeps its own seed's
// other fields, so title-based duplicate checks can be tested. The games are appended before
// FillLists, since the lists are filled from main.Games. The window must be active for the focus
// assertions to hold.
class CollectionTest : public ::testing::Test {
protected:
    // main.Games is appended after the form is built, so the form must not read the games before
    // FillLists is called.
    CollectionTest() {
        for (int seed : {1, 2, 3})
            main.Games.Append(test::MakeGame(seed));
        TGame sameTitle = test::MakeGame(4);
        sameTitle.a = main.Games[0].a;
        main.Games.Append(sameTitle);
        form.FillLists();
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Searches the All Games source rows for the one whose Id() equals the given id; callers pass
    // a game's l field. The position is a source row, so the choice does not depend on the current
    // sort.
    void SelectAllGamesRow(const std::string& id) {
        const auto& rows = form.tab_allgames->listview_allgames->Rows().Rows();
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const GameRow& row) { return row.Id() == id; });
        form.tab_allgames->listview_allgames->SelectRowAtTop(static_cast<int>(found - rows.begin()));
    }

    // Members are built in the order they are declared. main needs dir's path, language needs
    // main.Settings, and the form needs all of the others, so moving a declaration above one it
    // uses would pass an object that is not yet built.
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    Tmain main{dir.Path(), {}};
    TKeelLanguage language{dir.Path(), main.Settings};
    Tmain_form form{main, language, dialogs, passwords};
};

// Adding with no selection only shows a notice and writes no file. A successful add switches to My
// Games, selects and focuses the new row, and writes the id followed by CRLF.
TEST_F(CollectionTest, AddingAGameSelectsItOnMyGamesAndWritesTheCollection) {
    form.menu_allgames_addClick();
    EXPECT_EQ(dialogs.notices.last(),
              QStringLiteral("Oops! To add a game you must first select one from All Games list."));
    EXPECT_FALSE(std::filesystem::exists(dir / "mygames.dat"));

    SelectAllGamesRow(main.Games[1].l);
    form.menu_allgames_addClick();
    EXPECT_EQ(form.tabs->currentWidget(), form.tab_mygames);
    EXPECT_EQ(form.tab_mygames->listview_my_games->ColumnText(0), QStringLiteral("Titles - 1"));
    EXPECT_EQ(form.tab_mygames->listview_my_games->SelectedRow(), 0);
    EXPECT_TRUE(form.tab_mygames->listview_my_games->hasFocus());
    EXPECT_EQ(dir.Read("mygames.dat"), main.Games[1].l + "\r\n");

    form.menu_allgames_addClick();
    EXPECT_EQ(dialogs.notices.last(), QStringLiteral("You already have this game in your \"My Games\" list."));
    EXPECT_EQ(dir.Read("mygames.dat"), main.Games[1].l + "\r\n");

    // Two games with one title: only one of them can be collected.
    SelectAllGamesRow(main.Games[0].l);
    form.menu_allgames_addClick();
    SelectAllGamesRow(main.Games[3].l);
    form.menu_allgames_addClick();
    EXPECT_EQ(dialogs.notices.last(), QStringLiteral("You already have this game in your \"My Games\" list."));
    EXPECT_EQ(form.tab_mygames->listview_my_games->Rows().rowCount(), 2);
}

// Removing always rewrites mygames.dat. The file is deleted before the first removal, so finding
// it again proves that a removal with no selection still writes the unchanged list.
TEST_F(CollectionTest, RemovingRewritesTheCollection) {
    SelectAllGamesRow(main.Games[1].l);
    form.menu_allgames_addClick();
    SelectAllGamesRow(main.Games[2].l);
    form.menu_allgames_addClick();
    const std::string both = dir.Read("mygames.dat");
    form.tab_mygames->listview_my_games->selectionModel()->clear();
    std::filesystem::remove(dir / "mygames.dat");
    form.tab_mygames->menu_mygames_removeClick();
    EXPECT_EQ(dir.Read("mygames.dat"), both) << "removing without a selection still writes the unchanged list";

    form.tab_mygames->listview_my_games->SelectRowAtTop(0);
    // The id to keep is read before removing row 0, while it is still row 1.
    const std::string kept = form.tab_mygames->listview_my_games->Rows().Row(1).Id();
    form.tab_mygames->menu_mygames_removeClick();
    EXPECT_EQ(dir.Read("mygames.dat"), kept + "\r\n");
    EXPECT_EQ(form.tab_mygames->listview_my_games->ColumnText(0), QStringLiteral("Titles - 1"));
    form.tab_mygames->listview_my_games->SelectRowAtTop(0);
    form.tab_mygames->menu_mygames_removeClick();
    EXPECT_EQ(dir.Read("mygames.dat"), "");
}

TEST_F(CollectionTest, GameChecksMarkCollectedOrUncollectedGames) {
    // Builds one '1' or '0' per All Games source row, in source order, from each row's checked
    // flag.
    const auto marks = [&] {
        std::string flags;
        for (const GameRow& row : form.tab_allgames->listview_allgames->Rows().Rows())
            flags += row.checked ? '1' : '0';
        return flags;
    };
    form.tab_allgames->menu_main_checkuncollected->trigger();
    EXPECT_TRUE(form.tab_allgames->listview_allgames->Rows().ChecksVisible());
    EXPECT_EQ(marks(), "0000") << "without a collection file the marks stay as they were";

    // The second line changes the first character of game 0's id, so it matches no game; this
    // shows that only whole ids mark a game. Result: game 2 is marked as collected, and the
    // inverse 1101 as uncollected.
    dir.Write("mygames.dat", main.Games[2].l + "\r\n" + std::string(main.Games[0].l).replace(0, 1, "X") + "\r\n");
    form.tab_allgames->menu_main_checkmygames->trigger();
    EXPECT_EQ(marks(), "0010");
    form.tab_allgames->menu_main_checkuncollected->trigger();
    EXPECT_EQ(marks(), "1101");
    form.tab_allgames->menu_main_checknone->trigger();
    // Hiding the checks keeps each row's checked flag as it was.
    EXPECT_FALSE(form.tab_allgames->listview_allgames->Rows().ChecksVisible());
    EXPECT_EQ(marks(), "1101") << "hidden marks are kept";
}

// Ctrl+F moves focus to the filter field. "GENRE 2" keeps 1 of the 4 rows, while the header still
// counts all 4. Escape clears the text and brings every row back, and the collection file stays as
// it was.
TEST_F(CollectionTest, TheFilterNarrowsRowsWithoutChangingThem) {
    SelectAllGamesRow(main.Games[1].l);
    form.menu_allgames_addClick();
    const std::string collection = dir.Read("mygames.dat");
    form.tabs->setCurrentWidget(form.tab_allgames);
    form.tab_allgames->listview_allgames->setFocus();
    QTest::keyClick(form.tab_allgames->listview_allgames, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form.tab_allgames->filter->hasFocus()) << "Ctrl+F goes to the filter field";
    QTest::keyClicks(form.tab_allgames->filter, QStringLiteral("GENRE 2"));
    EXPECT_EQ(form.tab_allgames->listview_allgames->Order().rowCount(), 1);
    EXPECT_EQ(form.tab_allgames->filterCount->text(), QStringLiteral("1 of 4"));
    EXPECT_EQ(form.tab_allgames->listview_allgames->ColumnText(0), QStringLiteral("Titles - 4"))
        << "the header counts every row";
    QTest::keyClick(form.tab_allgames->filter, Qt::Key_Escape);
    EXPECT_EQ(form.tab_allgames->filter->text(), QString());
    EXPECT_EQ(form.tab_allgames->listview_allgames->Order().rowCount(), 4);
    EXPECT_EQ(dir.Read("mygames.dat"), collection);
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// start builds a form over the given main and language, refills the games with seeds 1 and 2,
// selects row 1 and opens details header section 2 so that memo_text shows that game's notes.
TEST(MainFormNotesTest, NotesTypedForAGameSurviveARestartOfTheWindows) {
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    const auto start = [&](Tmain& main, TKeelLanguage& language) {
        auto form = std::make_unique<Tmain_form>(main, language, dialogs, passwords);
        main.Games.Clear();
        for (int seed : {1, 2})
            main.Games.Append(test::MakeGame(seed));
        form->FillLists();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->tabs->setCurrentWidget(form->tab_allgames);
        form->tab_allgames->listview_allgames->SelectRowAtTop(1);
        form->tab_allgames->details->header_textSectionClick(2);
        return form;
    };
    {
        Tmain main(dir.Path(), {});
        TKeelLanguage language(dir.Path(), main.Settings);
        auto form = start(main, language);
        EXPECT_EQ(form->tab_allgames->details->lbl_header_title->text(), QStringLiteral("  Title: Game 2"));
        form->tab_allgames->details->memo_text->setFocus();
        QTest::keyClicks(form->tab_allgames->details->memo_text, QStringLiteral("Boxed, with manual"));
        QTest::keyClick(form->tab_allgames->details->memo_text, Qt::Key_Return);
        QTest::keyClicks(form->tab_allgames->details->memo_text, QStringLiteral("Disc scratched"));
    }
    // On disk each line ends in CRLF, the last one included; read back into the memo, lines are
    // joined with \n and there is no trailing newline.
    EXPECT_EQ(dir.Read("media/xbox/notes/" + test::MakeId(2) + ".txt"), "Boxed, with manual\r\nDisc scratched\r\n");
    Tmain main(dir.Path(), {});
    TKeelLanguage language(dir.Path(), main.Settings);
    auto form = start(main, language);
    EXPECT_EQ(form->tab_allgames->details->memo_text->toPlainText(),
              QStringLiteral("Boxed, with manual\nDisc scratched"));
}

} // namespace
} // namespace vantrel
