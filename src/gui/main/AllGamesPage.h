#pragma once

#include "core/app/Tmain.h"
#include "gui/main/GameDetailsPanel.h"
#include "gui/main/GameListPage.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace vantrel {

// The All Games page: every game of the database, the details of the selected one below the list,
// and the list's menu (add to the collection, font size, game checks, and in developer mode the
// editor).
class AllGamesPage : public GameListPage {
    Q_OBJECT

public:
    AllGamesPage(Tmain& main, QWidget* parent);

    GameListView* listview_allgames = nullptr;
    QTabWidget* tabs_allgames = nullptr;
    QWidget* tab_details = nullptr;
    GameDetailsPanel* details = nullptr;
    QMenu* main_menu_allgames = nullptr;
    QAction* menu_allgames_add = nullptr;
    QMenu* menu_fontsize = nullptr;
    QMenu* menu_gamechecks = nullptr;
    QAction* menu_main_checknone = nullptr;
    QAction* menu_main_checkmygames = nullptr;
    QAction* menu_main_checkuncollected = nullptr;
    QAction* menu_allgames_edit = nullptr;
    QAction* menu_allgames_export = nullptr;

    void Fill(const TGameList& games);
    // A new game's row at the end, with the count in the title header.
    void AddGameRow(const TGame& game);
    // The first row with exactly this title, or -1.
    int FindRow(std::string_view title) const;
    // Selects the first row, in the shown order, with exactly this title, at the top of the list.
    void SelectTitle(std::string_view title);
    // The selected row in the details, or the details of no game.
    void listview_allgamesClick();
    void listview_allgamesDblClick();
    void menu_fontsize_7Click(int points);
    void SetFontSize(int points) override;
    void menu_main_checknoneClick();
    // Marks the rows again after the collection changed, as the chosen game checks say.
    void RefreshGameChecks();

Q_SIGNALS:
    // "Add To My Games" on the selected row.
    void addRequested();
    // "Edit Game" on the selected row, in developer mode.
    void editGameRequested();

private:
    void BuildDetails();
    void BuildMenu();

    Tmain& main_;
};

} // namespace vantrel
