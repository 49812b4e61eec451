/*
 * Shows every game in a list whose selection drives a details panel below it, and adds a context
 * menu for adding to the collection, font size, game checks, export and, in developer mode,
 * editing. Row data lives in list->Rows(), in source order, while list->Order() gives the sorted
 * order the user sees. Methods that take a row index mean the source index. Game checks rely on
 * the chosen check option, which RefreshGameChecks reads each time the rows are marked again.
 */
#include "gui/main/AllGamesPage.h"

#include "core/database/MyGamesCollection.h"

#include <QActionGroup>

namespace vantrel {

AllGamesPage::AllGamesPage(Tmain& main, QWidget* parent)
    : GameListPage("tab_allgames", "panel_boxart_thumbnail", "listview_allgames", parent)
    , main_(main) {
    // The base class builds the list; this is only a second name for that same view.
    listview_allgames = list;
    list->setAccessibleName(QStringLiteral("All Games"));
    BuildDetails();
    BuildMenu();
    // The base's selectionChanged also reaches the details, so a selection made by keyboard
    // updates them just as a click does.
    connect(this, &GameListPage::selectionChanged, this, &AllGamesPage::listview_allgamesClick);
    connect(list, &QAbstractItemView::clicked, this, &AllGamesPage::listview_allgamesClick);
    connect(list, &QAbstractItemView::doubleClicked, this, &AllGamesPage::listview_allgamesDblClick);
    // The keyboard's way to the menu's first command.
    AddListKeys({QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                [this] { Q_EMIT addRequested(); });
}

void AllGamesPage::BuildDetails() {
    tabs_allgames = new QTabWidget(this);
    tabs_allgames->setAccessibleName(QStringLiteral("Game Details"));
    tabs_allgames->setObjectName(QStringLiteral("tabs_allgames"));
    tab_details = new QWidget(tabs_allgames);
    tab_details->setObjectName(QStringLiteral("tab_details"));
    tabs_allgames->addTab(tab_details, QStringLiteral("Details"));
    auto* detailsLayout = new QVBoxLayout(tab_details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    details = new GameDetailsPanel(main_, tab_details);
    detailsLayout->addWidget(details);
    // Keeps the details tab from being squeezed away when the list grows.
    tabs_allgames->setMinimumHeight(232);
    column_->addWidget(tabs_allgames);
}

void AllGamesPage::BuildMenu() {
    const auto action = [](QMenu* menu, const char* name, const char* text) {
        auto* item = menu->addAction(QLatin1String(text));
        item->setObjectName(QLatin1String(name));
        return item;
    };
    main_menu_allgames = new QMenu(this);
    main_menu_allgames->setObjectName(QStringLiteral("main_menu_allgames"));
    menu_allgames_add = action(main_menu_allgames, "menu_allgames_add", "Add To \"My Games\" Collection");
    menu_fontsize = main_menu_allgames->addMenu(QStringLiteral("Font Size"));
    menu_fontsize->setObjectName(QStringLiteral("menu_fontsize"));
    auto* sizes = new QActionGroup(this);
    // Makes one checkable item for each size from 7 to 12; the shared action group keeps just one
    // of them checked, and 7 starts checked.
    for (int points = 7; points <= 12; ++points) {
        const std::string name = "menu_fontsize_" + std::to_string(points);
        QAction* item = action(menu_fontsize, name.c_str(), std::to_string(points).c_str());
        item->setCheckable(true);
        item->setChecked(points == 7);
        sizes->addAction(item);
        // Every size item goes to the same handler, with its own point size captured in the
        // lambda.
        connect(item, &QAction::triggered, this, [this, points] { menu_fontsize_7Click(points); });
    }
    menu_gamechecks = main_menu_allgames->addMenu(QStringLiteral("Game Checks"));
    menu_gamechecks->setObjectName(QStringLiteral("menu_gamechecks"));
    auto* checks = new QActionGroup(this);
    menu_main_checknone = action(menu_gamechecks, "menu_main_checknone", "Nothing Checked");
    menu_main_checkmygames = action(menu_gamechecks, "menu_main_checkmygames", "My Games Checked");
    menu_main_checkuncollected = action(menu_gamechecks, "menu_main_checkuncollected", "Uncollected Checked");
    // The three check options form one exclusive group and share a single handler, which reads the
    // checked state rather than the sender.
    for (QAction* item : {menu_main_checknone, menu_main_checkmygames, menu_main_checkuncollected}) {
        item->setCheckable(true);
        checks->addAction(item);
        connect(item, &QAction::triggered, this, &AllGamesPage::menu_main_checknoneClick);
    }
    menu_main_checknone->setChecked(true);
    menu_allgames_export = action(main_menu_allgames, "menu_allgames_export", "Export List...");
    connect(menu_allgames_export, &QAction::triggered, this, &GameListPage::exportRequested);
    menu_allgames_edit = action(main_menu_allgames, "menu_allgames_edit", "Edit Game");
    // Edit Game stays in the menu but is shown only in developer mode.
    menu_allgames_edit->setVisible(main_.DevMode);
    connect(menu_allgames_add, &QAction::triggered, this, &AllGamesPage::addRequested);
    connect(menu_allgames_edit, &QAction::triggered, this, &AllGamesPage::editGameRequested);
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Add is enabled whenever the list has rows, with no regard to whether any row is
        // selected.
        menu_allgames_add->setEnabled(list->Rows().rowCount() > 0);
        main_menu_allgames->popup(list->viewport()->mapToGlobal(at));
    });
}

void AllGamesPage::Fill(const TGameList& games) {
    list->Rows().Fill(games);
    // Fill replaces every row, then the title count is shown and the rows are sorted by title.
    ShowCountAndSortByTitle();
}

void AllGamesPage::AddGameRow(const TGame& game) {
    list->Rows().Append(game);
    ShowTitleCount();
}

int AllGamesPage::FindRow(std::string_view title) const {
    const auto& rows = list->Rows().Rows();
    // Scans rows in source order, so the result is a source index and may differ from the row's
    // place on screen.
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].title == title)
            return static_cast<int>(row);
    return -1;
}

void AllGamesPage::SelectTitle(std::string_view title) {
    auto& order = list->Order();
    for (int shown = 0; shown < order.rowCount(); ++shown) {
        // Walks the rows in on-screen order and maps each back to its source row, so the first
        // match is the topmost visible one; no match leaves the selection unchanged.
        const int row = order.mapToSource(order.index(shown, 0)).row();
        if (list->Rows().Row(row).title == title) {
            list->SelectRowAtTop(row);
            return;
        }
    }
}

void AllGamesPage::listview_allgamesClick() {
    const int selected = list->SelectedRow();
    // A negative index means nothing is selected, so the details are cleared.
    if (selected < 0) {
        details->ShowNoSelection();
        return;
    }
    const GameRow& row = list->Rows().Row(selected);
    details->ShowRow(QString::fromStdString(row.title), row.rowKey);
}

void AllGamesPage::listview_allgamesDblClick() {
    if (main_.DevMode)
        Q_EMIT editGameRequested();
    else
        Q_EMIT addRequested();
}

// Serves every font-size item; points ranges from 7 to 12.
void AllGamesPage::menu_fontsize_7Click(int points) {
    list->SetFontSize(points);
    // Larger letters need wider columns.
    FitColumns();
}

void AllGamesPage::SetFontSize(int points) {
    const std::string name = "menu_fontsize_" + std::to_string(points);
    // Checks the matching menu item so the menu agrees with the size; a size with no item leaves
    // the old check in place, but the list still changes its font. Unlike the menu handler, this
    // does not refit the columns.
    if (auto* item = menu_fontsize->findChild<QAction*>(QString::fromStdString(name)))
        item->setChecked(true);
    list->SetFontSize(points);
}

void AllGamesPage::menu_main_checknoneClick() {
    // Marks are shown for My Games Checked and Uncollected Checked, and hidden for Nothing
    // Checked.
    list->Rows().SetChecksVisible(!menu_main_checknone->isChecked());
    RefreshGameChecks();
}

void AllGamesPage::RefreshGameChecks() {
    // With Nothing Checked the collection is not read at all.
    if (menu_main_checknone->isChecked())
        return;
    const auto& rows = list->Rows().Rows();
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const GameRow& row : rows)
        ids.push_back(row.Id());
    // The flag is true for My Games Checked and false for Uncollected Checked; when Checks returns
    // no value, the rows keep their present marks.
    if (const auto checks = MyGamesCollection(main_.Paths).Checks(ids, menu_main_checkmygames->isChecked()))
        list->Rows().SetChecks(*checks);
}

} // namespace vantrel
