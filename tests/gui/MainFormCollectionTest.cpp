/*
 * Drives the main window's All Games and My Games lists through menus, keys, header actions and
 * the filter, checking what lands in mygames.dat, the exported CSV and Vantrel.ini. The fixture
 * builds four games in a temporary folder, fills the lists, shows the form and waits until it is
 * active, so focus checks and key clicks reach the widgets. SelectAllGamesRow turns a game id into
 * a row position and selects that row, and each later add or key press acts on that selection.
 * ScriptedDialogs records notices and hands out queued save paths, so no real dialog opens.
 */
#include "GuiDoubles.h"
#include "gui/main/Tmain_form.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>

namespace vantrel {
namespace {

class MainFormCollectionTest : public ::testing::Test {
protected:
    MainFormCollectionTest() {
        // Seeds 1 to 3 give three games with distinct ids.
        for (int seed : {1, 2, 3})
            main.Games.Append(test::MakeGame(seed));
        // The fourth game takes the a value of the first, which the add test relies on to see a
        // second add refused although its id differs.
        TGame sameTitle = test::MakeGame(4);
        sameTitle.a = main.Games[0].a;
        main.Games.Append(sameTitle);
        // FillLists runs only after all four games are appended; rows added later would not appear
        // in the views.
        form.FillLists();
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Searches the row store in its own order, not the sorted or filtered view, and passes that
    // position to SelectRowAtTop.
    void SelectAllGamesRow(const std::string& id) {
        const auto& rows = form.tab_allgames->listview_allgames->Rows().Rows();
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const GameRow& row) { return row.Id() == id; });
        form.tab_allgames->listview_allgames->SelectRowAtTop(static_cast<int>(found - rows.begin()));
    }

    // Members are built in declaration order: dir before main, which uses its path; main before
    // language, which uses main.Settings; form last, since it holds references to all of them.
    // Destruction runs in reverse, so the form goes first.
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    Tmain main{dir.Path(), {}};
    TKeelLanguage language{dir.Path(), main.Settings};
    Tmain_form form{main, language, dialogs, passwords};
};

// Adding with nothing selected only shows a notice and must not create the collection file.
TEST_F(MainFormCollectionTest, AddingAGameSelectsItOnMyGamesAndWritesTheCollection) {
    form.menu_allgames_addClick();
    EXPECT_EQ(dialogs.notices.last(),
              QStringLiteral("Oops! To add a game you must first select one from All Games list."));
    EXPECT_FALSE(std::filesystem::exists(dir / "mygames.dat"));

    // The first real add switches to My Games, selects and focuses the new row, and the header
    // counts one title.
    SelectAllGamesRow(main.Games[1].l);
    form.menu_allgames_addClick();
    EXPECT_EQ(form.tabs->currentWidget(), form.tab_mygames);
    EXPECT_EQ(form.tab_mygames->listview_my_games->ColumnText(0), QStringLiteral("Titles - 1"));
    EXPECT_EQ(form.tab_mygames->listview_my_games->SelectedRow(), 0);
    EXPECT_TRUE(form.tab_mygames->listview_my_games->hasFocus());
    // The collection file holds one id per line, each ended by CRLF.
    EXPECT_EQ(dir.Read("mygames.dat"), main.Games[1].l + "\r\n");

    // The same game added again is refused and the file is left as it was.
    form.menu_allgames_addClick();
    EXPECT_EQ(dialogs.notices.last(), QStringLiteral("You already have this game in your \"My Games\" list."));
    EXPECT_EQ(dir.Read("mygames.dat"), main.Games[1].l + "\r\n");

    // Two games with one title: only one of them can be collected.
    SelectAllGamesRow(main.Games[0].l);
    // Games[0] is added here; Games[3] shares its a value, so the next add is refused and the list
    // stays at two rows.
    form.menu_allgames_addClick();
    SelectAllGamesRow(main.Games[3].l);
    form.menu_allgames_addClick();
    EXPECT_EQ(dialogs.notices.last(), QStringLiteral("You already have this game in your \"My Games\" list."));
    EXPECT_EQ(form.tab_mygames->listview_my_games->Rows().rowCount(), 2);
}

// Removal rewrites mygames.dat from the My Games list each time, whether or not a row was
// selected.
TEST_F(MainFormCollectionTest, RemovingRewritesTheCollection) {
    SelectAllGamesRow(main.Games[1].l);
    form.menu_allgames_addClick();
    SelectAllGamesRow(main.Games[2].l);
    form.menu_allgames_addClick();
    const std::string both = dir.Read("mygames.dat");
    // Clearing the selection and deleting the file makes the next read prove that a remove with no
    // selection still writes the file anew.
    form.tab_mygames->listview_my_games->selectionModel()->clear();
    std::filesystem::remove(dir / "mygames.dat");
    form.tab_mygames->menu_mygames_removeClick();
    EXPECT_EQ(dir.Read("mygames.dat"), both) << "removing without a selection still writes the unchanged list";

    form.tab_mygames->listview_my_games->SelectRowAtTop(0);
    // Row 1's id is taken before removing row 0, since it is the only id that must remain
    // afterwards.
    const std::string kept = form.tab_mygames->listview_my_games->Rows().Row(1).Id();
    form.tab_mygames->menu_mygames_removeClick();
    EXPECT_EQ(dir.Read("mygames.dat"), kept + "\r\n");
    EXPECT_EQ(form.tab_mygames->listview_my_games->ColumnText(0), QStringLiteral("Titles - 1"));
    // Removing the last game leaves an empty file rather than none.
    form.tab_mygames->listview_my_games->SelectRowAtTop(0);
    form.tab_mygames->menu_mygames_removeClick();
    EXPECT_EQ(dir.Read("mygames.dat"), "");
}

// Insert, Return and Enter on the All Games list each add the selected game, just as the menu
// does, and Delete on My Games removes one.
TEST_F(MainFormCollectionTest, KeysOnTheListsDoWhatTheMenusDo) {
    struct Case {
        Qt::Key key;
        const char* what;
    };
    form.tabs->setCurrentWidget(form.tab_allgames);
    GameListView* all = form.tab_allgames->listview_allgames;
    std::string expected;
    int seed = 0;
    for (const Case& test :
         {Case{Qt::Key_Insert, "Insert"}, Case{Qt::Key_Return, "Return"}, Case{Qt::Key_Enter, "Enter"}}) {
        SCOPED_TRACE(test.what);
        // Each add switches to My Games, so the loop moves back to All Games before selecting the
        // next game.
        form.tabs->setCurrentWidget(form.tab_allgames);
        SelectAllGamesRow(main.Games[seed].l);
        // The expected file grows by one line per key: after three keys it holds Games[0], [1] and
        // [2] in that order.
        expected += main.Games[seed++].l + "\r\n";
        QTest::keyClick(all, test.key);
        EXPECT_EQ(dir.Read("mygames.dat"), expected);
        EXPECT_EQ(form.tabs->currentWidget(), form.tab_mygames);
    }
    form.tabs->setCurrentWidget(form.tab_allgames);
    SelectAllGamesRow(main.Games[0].l);
    QTest::keyClick(all, Qt::Key_Insert);
    EXPECT_EQ(dialogs.notices.last(), QStringLiteral("You already have this game in your \"My Games\" list."));

    GameListView* mine = form.tab_mygames->listview_my_games;
    form.tabs->setCurrentWidget(form.tab_mygames);
    mine->SelectRowAtTop(0);
    const std::string removed = mine->Rows().Row(mine->SelectedRow()).Id();
    // Three games were collected, so one Delete leaves two, and the removed id must be gone from
    // the file.
    QTest::keyClick(mine, Qt::Key_Delete);
    EXPECT_EQ(mine->Rows().rowCount(), 2);
    EXPECT_EQ(dir.Read("mygames.dat").find(removed), std::string::npos);
}

// The size 12 font action triggers a column fit; then a width and sort set by hand must survive
// closing and rebuilding the form.
TEST_F(MainFormCollectionTest, ColumnsFitTheirTextsAndTheLayoutIsRemembered) {
    GameListView* all = form.tab_allgames->listview_allgames;
    form.tabs->setCurrentWidget(form.tab_allgames);
    form.tab_allgames->menu_fontsize->findChild<QAction*>(QStringLiteral("menu_fontsize_12"))->trigger();
    // Every column after Titles must be at least as wide as its widest text.
    for (int section = 1; section < all->ColumnCount(); ++section)
        EXPECT_GE(all->columnWidth(section), all->ContentWidth(section)) << "section " << section;
    EXPECT_GT(all->columnWidth(0), 0) << "Titles takes the rest";

    all->setColumnWidth(4, 211);
    all->sortByColumn(4, Qt::DescendingOrder);
    // Closing the form writes the layout to Vantrel.ini, and the new form below reads it back
    // through the same main.
    form.close();
    EXPECT_NE(dir.Read("Vantrel.ini").find("allgames_widths="), std::string::npos);

    Tmain_form again{main, language, dialogs, passwords};
    again.FillLists();
    GameListView* restored = again.tab_allgames->listview_allgames;
    EXPECT_EQ(restored->columnWidth(4), 211);
    EXPECT_EQ(restored->header()->sortIndicatorSection(), 4);
    EXPECT_EQ(restored->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(restored->font().pointSize(), 12);
    EXPECT_TRUE(
        again.tab_allgames->menu_fontsize->findChild<QAction*>(QStringLiteral("menu_fontsize_12"))->isChecked());
}

// Export writes the All Games list in its shown order, honouring the sort and the filter, to the
// path the save dialog returns.
TEST_F(MainFormCollectionTest, ExportWritesTheListAsShown) {
    GameListView* all = form.tab_allgames->listview_allgames;
    all->sortByColumn(0, Qt::DescendingOrder);
    // An empty save path acts as a cancelled dialog.
    dialogs.savePaths.push_back(QString());
    form.tab_allgames->menu_allgames_export->trigger();
    EXPECT_FALSE(std::filesystem::exists(dir / "list.csv")) << "cancelled, nothing is written";

    // Queues the CSV path, exports, and splits the file on LF only, so each line keeps its
    // trailing CR.
    const auto exported = [&] {
        dialogs.savePaths.push_back(QString::fromStdString((dir / "list.csv").string()));
        form.tab_allgames->menu_allgames_export->trigger();
        std::vector<std::string> lines;
        std::istringstream text(dir.Read("list.csv"));
        for (std::string line; std::getline(text, line, '\n');)
            lines.push_back(line);
        return lines;
    };
    std::vector<std::string> lines = exported();
    // One header line plus the four games.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Titles,Release,Origins,Genre,Publisher,Developer,Rating,Players,ESRB\r");
    for (int row = 0; row < 4; ++row) {
        // Order() is the sorted view, so row r of the export must start with the title shown at
        // row r with Titles descending.
        const QModelIndex index = all->Order().index(row, 0);
        EXPECT_TRUE(lines[static_cast<std::size_t>(row) + 1].starts_with(index.data().toString().toStdString()))
            << "row " << row << ": " << lines[static_cast<std::size_t>(row) + 1];
    }

    form.tab_allgames->filter->setText(QStringLiteral("GENRE 2"));
    lines = exported();
    // Only one game matches the filter text, so the export holds the header and one row.
    ASSERT_EQ(lines.size(), 2u) << "the filter applies";
}

// The three check menus mark collected or uncollected games in the All Games list; marks reads one
// flag per row in row-store order.
TEST_F(MainFormCollectionTest, GameChecksMarkCollectedOrUncollectedGames) {
    const auto marks = [&] {
        std::string flags;
        for (const GameRow& row : form.tab_allgames->listview_allgames->Rows().Rows())
            flags += row.checked ? '1' : '0';
        return flags;
    };
    form.tab_allgames->menu_main_checkuncollected->trigger();
    EXPECT_TRUE(form.tab_allgames->listview_allgames->Rows().ChecksVisible());
    // With no mygames.dat the check boxes appear but no flag changes.
    EXPECT_EQ(marks(), "0000") << "without a collection file the marks stay as they were";

    // The file lists Games[2] and an id for Games[0] with its first character replaced by X, which
    // matches no game, so only row 2 counts as collected.
    dir.Write("mygames.dat", main.Games[2].l + "\r\n" + std::string(main.Games[0].l).replace(0, 1, "X") + "\r\n");
    form.tab_allgames->menu_main_checkmygames->trigger();
    EXPECT_EQ(marks(), "0010");
    form.tab_allgames->menu_main_checkuncollected->trigger();
    // Uncollected checks the complement of the collected set: 0010 becomes 1101.
    EXPECT_EQ(marks(), "1101");
    form.tab_allgames->menu_main_checknone->trigger();
    EXPECT_FALSE(form.tab_allgames->listview_allgames->Rows().ChecksVisible());
    // Check none hides the boxes but keeps the flags that were set.
    EXPECT_EQ(marks(), "1101") << "hidden marks are kept";
}

// The filter hides rows from the view but leaves the row store, the header count and the
// collection file as they were.
TEST_F(MainFormCollectionTest, TheFilterNarrowsRowsWithoutChangingThem) {
    SelectAllGamesRow(main.Games[1].l);
    form.menu_allgames_addClick();
    const std::string collection = dir.Read("mygames.dat");
    form.tabs->setCurrentWidget(form.tab_allgames);
    form.tab_allgames->listview_allgames->setFocus();
    // Ctrl+F on the list moves focus to the filter field, so the following typing goes into the
    // filter.
    QTest::keyClick(form.tab_allgames->listview_allgames, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form.tab_allgames->filter->hasFocus()) << "Ctrl+F goes to the filter field";
    QTest::keyClicks(form.tab_allgames->filter, QStringLiteral("GENRE 2"));
    EXPECT_EQ(form.tab_allgames->listview_allgames->Order().rowCount(), 1);
    // The counter shows shown rows against all rows.
    EXPECT_EQ(form.tab_allgames->filterCount->text(), QStringLiteral("1 of 4"));
    EXPECT_EQ(form.tab_allgames->listview_allgames->ColumnText(0), QStringLiteral("Titles - 4"))
        << "the header counts every row";
    // Escape empties the filter, and every row comes back.
    QTest::keyClick(form.tab_allgames->filter, Qt::Key_Escape);
    EXPECT_EQ(form.tab_allgames->filter->text(), QString());
    EXPECT_EQ(form.tab_allgames->listview_allgames->Order().rowCount(), 4);
    EXPECT_EQ(dir.Read("mygames.dat"), collection);
}

} // namespace
} // namespace vantrel
