#pragma once

#include "core/app/Tmain.h"
#include "gui/main/GameListPage.h"

#include <QAction>
#include <QMenu>

namespace vantrel {

// The My Games page: the user's collection, kept in "mygames.dat" in the order the list shows,
// with the count of its games in the title header and the menu that removes one.
class MyGamesPage : public GameListPage {
    Q_OBJECT

public:
    MyGamesPage(Tmain& main, QWidget* parent);

    GameListView* listview_my_games = nullptr;
    QMenu* menu_main_mygames = nullptr;
    QAction* menu_mygames_remove = nullptr;
    QAction* menu_mygames_export = nullptr;

    // The games of "mygames.dat"; nothing changes when it is missing.
    void Fill(const TGameList& games);
    // Whether a game of this title is in the collection already.
    bool HoldsTitle(const std::string& title) const;
    // Adds the game, selects it at the top of the list and saves the collection.
    void Add(const TGame& game);
    void menu_mygames_removeClick();
    // Writes "mygames.dat" from the rows in list order, rows hidden by the filter included.
    void SaveMyGames();

Q_SIGNALS:
    // The selected row's game, for the turning case.
    void gameSelected(const std::string& rowKey);
    // Games were added or removed.
    void collectionChanged();

private:
    Tmain& main_;
};

} // namespace vantrel
