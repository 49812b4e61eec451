/*
 * Builds the My Games list page on the shared list-page base and keeps the collection file in step
 * with the rows. It adds a context menu and the Delete key, both of which remove the selected row.
 * Fill loads the rows from the database and the collection's positions. Add and removal change the
 * rows, write the file back in the order the list's sort shows, and raise collectionChanged. Row
 * inserts and removals in the model refresh the title count, and a selection change or a click
 * reports the selected row's key through gameSelected.
 */
#include "gui/main/MyGamesPage.h"

#include "core/database/MyGamesCollection.h"

#include <algorithm>
#include <stdexcept>

namespace vantrel {

MyGamesPage::MyGamesPage(Tmain& main, QWidget* parent)
    : GameListPage("tab_mygames", "Panel2", "listview_my_games", parent)
    , main_(main) {
    // The alias points at the base's view, so listview_my_games and list reach the same widget.
    listview_my_games = list;
    list->setAccessibleName(QStringLiteral("My Games"));
    menu_main_mygames = new QMenu(this);
    menu_main_mygames->setObjectName(QStringLiteral("menu_main_mygames"));
    menu_mygames_remove = menu_main_mygames->addAction(QStringLiteral("Remove From \"My Games\" Collection"));
    menu_mygames_remove->setObjectName(QStringLiteral("menu_mygames_remove"));
    connect(menu_mygames_remove, &QAction::triggered, this, &MyGamesPage::menu_mygames_removeClick);
    // Delete on the list runs the same removal as the menu item.
    AddListKeys({QKeySequence(Qt::Key_Delete)}, [this] { menu_mygames_removeClick(); });
    menu_mygames_export = menu_main_mygames->addAction(QStringLiteral("Export List..."));
    menu_mygames_export->setObjectName(QStringLiteral("menu_mygames_export"));
    connect(menu_mygames_export, &QAction::triggered, this, &GameListPage::exportRequested);
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Remove is greyed out while the list has no rows; the menu opens at the click point,
        // mapped from viewport to screen coordinates.
        menu_mygames_remove->setEnabled(list->Rows().rowCount() > 0);
        menu_main_mygames->popup(list->viewport()->mapToGlobal(at));
    });
    const auto select = [this] {
        // Nothing is emitted while no row is selected (SelectedRow below 0).
        if (const int selected = list->SelectedRow(); selected >= 0)
            Q_EMIT gameSelected(list->Rows().Row(selected).rowKey);
    };
    connect(this, &GameListPage::selectionChanged, this, select);
    connect(list, &QAbstractItemView::clicked, this, select);
    // Every change of the collection's rows shows in the title header's count.
    connect(&list->Rows(), &QAbstractItemModel::rowsInserted, this, &MyGamesPage::ShowTitleCount);
    connect(&list->Rows(), &QAbstractItemModel::rowsRemoved, this, &MyGamesPage::ShowTitleCount);
}

void MyGamesPage::Fill(const TGameList& games) {
    const MyGamesCollection collection(main_.Paths);
    // Without a collection file the header keeps its plain title, without a count.
    if (!collection.Exists())
        return;
    // Runs only when the collection file exists, so a missing file leaves the rows and the header
    // as they were.
    list->Rows().Fill(games, collection.Positions(games));
    ShowCountAndSortByTitle();
}

bool MyGamesPage::HoldsTitle(const std::string& title) const {
    // The views point into the rows' own title strings, so they hold only for the duration of this
    // call.
    std::vector<std::string_view> titles;
    for (const GameRow& mine : list->Rows().Rows())
        titles.push_back(mine.title);
    return MyGamesCollection::HoldsTitle(titles, title);
}

void MyGamesPage::Add(const TGame& game) {
    list->Rows().Append(game);
    ShowCountAndSortByTitle();
    const auto& rows = list->Rows().Rows();
    // The new row is found again by its title, because the sort after Append can move it; its
    // index then goes to SelectRowAtTop.
    const auto added =
        std::find_if(rows.begin(), rows.end(), [&](const GameRow& mine) { return mine.title == game.a; });
    list->SelectRowAtTop(static_cast<int>(added - rows.begin()));
    // The file is written after the row is in place, so the new game's id is part of the saved
    // order.
    SaveMyGames();
    Q_EMIT collectionChanged();
}

void MyGamesPage::menu_mygames_removeClick() {
    const int selected = list->SelectedRow();
    // With no selection nothing is removed, but the file is still written and collectionChanged is
    // still raised.
    if (selected >= 0)
        list->Rows().removeRows(selected, 1);
    SaveMyGames();
    ShowTitleCount();
    Q_EMIT collectionChanged();
}

void MyGamesPage::SaveMyGames() {
    std::vector<std::string> ids;
    // The ids follow the order the list currently shows (SourceRowsInOrder), so the file keeps the
    // user's sort.
    for (const int row : list->Order().SourceRowsInOrder())
        ids.push_back(list->Rows().Row(row).Id());
    // A failed write throws, leaving the rows changed but the file not.
    if (auto saved = MyGamesCollection(main_.Paths).Save(ids); !saved)
        throw std::runtime_error("Unable to write to " + saved.error().message);
}

} // namespace vantrel
