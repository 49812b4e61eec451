/*
 * Assembles the main window from the five pages, the box-art view, the status bar and the
 * developer commands, wires them together, and drives start-up. The constructor runs BuildWindow
 * and then FormCreate, which translates the form, loads messages, notes, membership and the
 * remember setting, and places the window. FormShow runs once, on the first show event, and lists
 * the languages; page changes are handled only after that. The placement is written to settings on
 * each move and resize while remembering is on, and the list layouts are written when the window
 * closes.
 */
#include "gui/main/Tmain_form.h"

#include "core/app/MemberCredentials.h"
#include "core/app/ProgramSettings.h"
#include "core/app/WindowPlacement.h"
#include "core/lists/DetailsSections.h"
#include "core/lists/GameListExport.h"
#include "core/settings/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <random>
#include <stdexcept>

namespace vantrel {
namespace {

QString FromUtf8(const std::string& text) {
    // QString::fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(text);
}

// The translation exclusions of this window: the check boxes and menu items whose texts are the
// same in every language, and the ESRB column headers.
constexpr const char* kExcludedComponents[] = {"chk_c04",          "chk_c03",           "chk_c02",
                                               "chk_c01",          "menu_fontsize_7",   "menu_fontsize_8",
                                               "menu_fontsize_9",  "menu_fontsize_10",  "menu_fontsize_11",
                                               "menu_fontsize_12", "menu_allgames_edit"};

} // namespace

Tmain_form::Tmain_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
                       QWidget* parent)
    : QMainWindow(parent)
    , main_(main)
    , language_(language)
    , dialogs_(dialogs)
    , passwords_(passwords) {
    // BuildWindow must come first, because FormCreate translates and fills the widgets it creates.
    BuildWindow();
    FormCreate();
}

void Tmain_form::BuildWindow() {
    setObjectName(QStringLiteral("main_form"));
    setWindowTitle(QStringLiteral("Vantrel"));
    setMinimumSize(WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumHeight);
    // A starting size only; ApplyPlacement replaces it at the end of FormCreate.
    resize(837, 599);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setAccessibleName(QStringLiteral("Pages"));
    setCentralWidget(tabs);
    tab_community = new CommunityPage(main_, tabs);
    tabs->addTab(tab_community, QStringLiteral("Community"));
    tab_allgames = new AllGamesPage(main_, tabs);
    tabs->addTab(tab_allgames, QStringLiteral("All Games"));
    tab_mygames = new MyGamesPage(main_, tabs);
    tabs->addTab(tab_mygames, QStringLiteral("My Games"));
    tab_mynotes = new NotesPage(main_.Paths, tabs);
    tabs->addTab(tab_mynotes, QStringLiteral("My Notes"));
    tab_settings = new SettingsPage(tabs);
    tabs->addTab(tab_settings, QStringLiteral("Settings"));
    // The signals are not connected yet, so this choice triggers no page handling.
    tabs->setCurrentWidget(tab_community);

    // Lies over the thumbnail frame of the list pages, wherever the window is resized to.
    GLSceneViewer1 = new BoxArtView(this);
    GLSceneViewer1->setAccessibleName(QStringLiteral("Box art"));
    // Hidden until a list page becomes current.
    GLSceneViewer1->hide();
    statusbar = new MainStatusBar(main_, dialogs_, this);
    setStatusBar(statusbar);
    developerCommands = new DeveloperCommands(main_, dialogs_, *this);
    ConnectPages();
}

void Tmain_form::ConnectPages() {
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Tab changes before the first show are ignored, so start-up does not place or show the
        // box art.
        if (shown_)
            tabsChange(index);
    });
    connect(tab_allgames->details, &GameDetailsPanel::boxArtRequested, this, [this](const QString& id) {
        // A request from the All Games details loads that game's box art and names it for screen
        // readers.
        GLSceneViewer1->LoadBoxArt(main_.Paths, id.toStdString());
        NameBoxArt(id.toStdString());
    });
    connect(tab_allgames, &AllGamesPage::addRequested, this, &Tmain_form::menu_allgames_addClick);
    connect(tab_allgames, &AllGamesPage::editGameRequested, this, &Tmain_form::editGameRequested);
    connect(tab_mygames, &MyGamesPage::gameSelected, this, [this](const std::string& rowKey) {
        // currentMyGamesId_ is the My Games game the view shows; tabsChange clears it so the
        // selected row loads again.
        GLSceneViewer1->SelectGame(main_.Paths, rowKey, currentMyGamesId_);
        NameBoxArt(DetailsSections::GameId(rowKey));
    });
    // Adding or removing a collection game refreshes the All Games check marks.
    connect(tab_mygames, &MyGamesPage::collectionChanged, tab_allgames, &AllGamesPage::RefreshGameChecks);
    connect(tab_settings, &SettingsPage::rememberChanged, this, &Tmain_form::chk_rememberClick);
    connect(tab_allgames, &GameListPage::exportRequested, this, [this] { ExportList(*tab_allgames, "all-games.csv"); });
    connect(tab_mygames, &GameListPage::exportRequested, this, [this] { ExportList(*tab_mygames, "my-games.csv"); });
    // The function is read each time the community page asks, so it follows the status bar's
    // current state.
    tab_community->SetMemberLoggedIn([this] { return statusbar->MemberShown(); });
    connect(statusbar, &MainStatusBar::logOutRequested, this, &Tmain_form::btn_logoutClick);
    connect(tab_settings, &SettingsPage::languageChosen, this, &Tmain_form::cbx_languagesChange);
}

void Tmain_form::FormCreate() {
    main_.Checkpoint(4);
    language_.set_LanguagesPath(QStringLiteral("languages"));
    // Every exclusion is keyed "main_form." plus the object name, and must be added before
    // TranslateForm so those texts stay untouched.
    for (const char* component : kExcludedComponents)
        language_.Exclusions().Add("main_form." + std::string(component));
    // The column-8 header of both lists is excluded the same way.
    language_.Exclusions().Add("main_form.listview_allgames.HeaderSections.Item[8].Text");
    language_.Exclusions().Add("main_form.listview_my_games.HeaderSections.Item[8].Text");
    language_.TranslateForm(*this, main_.DevMode);
    // The built-in messages are in place before the language's messages are loaded.
    main_.AddDefaultMessages();
    language_.LoadMessages(main_.Messages, main_.DevMode);
    // Seeding from std::random_device gives the program a different random sequence on each run.
    main_.SeedRandom(std::random_device{}());
    main_.Checkpoint(5);
    RefreshCaption();
    ApplyMessageTexts();
    // Notes load after translation and messages are in place.
    tab_mynotes->LoadPersonalNotes();
    main_.Checkpoint(6);
    ReadMembership();
    ReadRememberSetting();
    main_.Checkpoint(7);
    // Runs after ReadRememberSetting, because it reads rememberPlacement_.
    ApplyPlacement();
    // Until this point RememberPlacement does nothing, so the moves and resizes of construction
    // are never stored.
    created_ = true;
}

void Tmain_form::RefreshCaption() {
    const QString caption = QStringLiteral("Vantrel %1 - Beta").arg(QLatin1String(kProgramVersion.data()));
    setWindowTitle(main_.DevMode ? caption + QStringLiteral(" - DEVELOPMENT MODE") : caption);
}

void Tmain_form::ReadMembership() {
    const auto credentials = MemberCredentials(ProgramSettings(main_.Settings), passwords_).Read();
    main_.MemberName = credentials.member;
    main_.MemberPassword = credentials.password;
    // An automatic log-in waits only when both the name and the password are known.
    tab_community->SetAutoLoginPending(!main_.MemberName.empty() && !main_.MemberPassword.empty());
    if (!main_.MemberName.empty() && main_.MemberPassword.empty())
        statusbar->OfferLogInAgain();
}

void Tmain_form::ReadRememberSetting() {
    ProgramSettings settings(main_.Settings);
    // A stored choice wins; without one, the default (true) is written so the next start finds it.
    if (const auto remember = settings.RememberPlacement()) {
        rememberPlacement_ = *remember;
        return;
    }
    settings.SetRememberPlacement(rememberPlacement_);
}

void Tmain_form::ApplyPlacement() {
    {
        // The blocker keeps setChecked from running chk_rememberClick and writing the setting
        // again.
        const QSignalBlocker blocker(tab_settings->chk_remember);
        tab_settings->chk_remember->setChecked(rememberPlacement_);
    }
    // The window may not have a screen yet at this point, so the primary screen stands in.
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    std::optional<WindowPlacement::Rect> placement;
    const auto stored = ProgramSettings(main_.Settings).Placement();
    if (rememberPlacement_ && stored) {
        // A stored placement is checked against the virtual desktop, which spans all screens.
        const QRect desktop = screen->virtualGeometry();
        placement = WindowPlacement::RememberedPlacement(*stored, desktop.width(), desktop.height());
    }
    // Recorded before any default fills in, so the checkpoint tells a remembered placement from a
    // default one.
    const bool remembered = placement.has_value();
    if (!placement) {
        const QRect work = screen->availableGeometry();
        placement = WindowPlacement::DefaultPlacement({work.x(), work.y(), work.width(), work.height()});
    }
    const QRect work = screen->availableGeometry();
    // A screen smaller than the window's least size (a large scale factor) lowers that size.
    setMinimumSize(std::min(WindowPlacement::kMinimumWidth, work.width()),
                   std::min(WindowPlacement::kMinimumHeight, work.height()));
    // Remembered and default placements alike are pulled onto the work area of the chosen screen.
    placement = WindowPlacement::KeepOnScreen(*placement, {work.x(), work.y(), work.width(), work.height()});
    move(placement->x, placement->y);
    resize(placement->width, placement->height);
    main_.Checkpoint(remembered ? 8 : 9);
}

void Tmain_form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later show events, such as after a restore from minimized, skip FormShow.
    if (!shown_)
        FormShow();
}

void Tmain_form::FormShow() {
    // Set first, so tab changes reach tabsChange from here on.
    shown_ = true;
    main_.Checkpoint(31);
    GLSceneViewer1->StopAutoRotation();
    GLSceneViewer1->hide();
    main_.Checkpoint(32);
    QStringList names;
    language_.ListLanguages(names);
    // The index of the language in use is chosen without raising languageChosen.
    tab_settings->ShowLanguages(names, language_.IndexOfCurrentLanguage(names));
}

void Tmain_form::PlaceBoxArtView() {
    // The view covers the frame of the current list page, 2 pixels inside it; the point is mapped
    // to window coordinates because the view is a child of the window.
    QFrame* frame = tabs->currentWidget() == tab_mygames ? tab_mygames->frame : tab_allgames->frame;
    GLSceneViewer1->move(frame->mapTo(this, QPoint(2, 2)));
}

void Tmain_form::SelectPageQuietly(QWidget* page) {
    // With currentChanged blocked, tabsChange does not run for this page change.
    const QSignalBlocker blocker(tabs);
    tabs->setCurrentWidget(page);
}

void Tmain_form::tabsChange(int index) {
    QWidget* page = tabs->widget(index);
    if (page != tab_allgames && page != tab_mygames) {
        // Pages without a list stop the rotation and hide the case.
        GLSceneViewer1->StopAutoRotation();
        GLSceneViewer1->hide();
        return;
    }
    PlaceBoxArtView();
    GLSceneViewer1->show();
    // raise keeps the view above the page's own widgets.
    GLSceneViewer1->raise();
    // The cast holds because only the two list pages get past the check above.
    GameListView* list = static_cast<GameListPage*>(page)->list;
    if (list->SelectedRow() < 0) {
        // With no row selected, the placeholder shows and the list does not take focus.
        GLSceneViewer1->ShowPlaceholder();
        return;
    }
    // Forgetting the shown game makes the selected row load again.
    if (page == tab_allgames) {
        main_.CurrentAllGamesId.clear();
        tab_allgames->listview_allgamesClick();
    } else {
        currentMyGamesId_.clear();
        Q_EMIT tab_mygames->selectionChanged();
    }
    list->setFocus();
}

void Tmain_form::cbx_languagesChange(const QString& name) {
    language_.SelectLanguage(name);
    language_.LoadMessages(main_.Messages, false);
    RefreshRunTimeTexts();
    // Other windows are refreshed only when SetLanguageRefresh has given a function.
    if (refreshOtherWindows_)
        refreshOtherWindows_();
}

void Tmain_form::RefreshRunTimeTexts() {
    // The language file holds the design-time texts; what the program set while running comes back.
    RefreshCaption();
    statusbar->RefreshTexts();
    tab_community->RefreshTexts();
    const QString titles = FromUtf8(main_.MessageText("STR_TITLES"));
    for (GameListPage* page : {static_cast<GameListPage*>(tab_allgames), static_cast<GameListPage*>(tab_mygames)}) {
        page->SetTitlesText(titles);
        page->RefreshTitleHeader();
    }
    ApplyMessageTexts();
}

void Tmain_form::NameBoxArt(std::string_view gameId) {
    const auto found = main_.Games.FindById(gameId);
    // An id missing from the database gives an empty title in the spoken text.
    const std::string title = found ? main_.Games[*found].a : std::string();
    GLSceneViewer1->setAccessibleName(FromUtf8(FormatMessage(main_.MessageText("STR_BOXART_OF"), {title})));
}

void Tmain_form::ApplyMessageTexts() {
    const QString filterHint = FromUtf8(main_.MessageText("STR_FILTER_HINT"));
    tab_allgames->filter->setPlaceholderText(filterHint);
    tab_mygames->filter->setPlaceholderText(filterHint);
    tab_allgames->details->RefreshTexts();
}

void Tmain_form::chk_rememberClick(bool checked) {
    rememberPlacement_ = checked;
    // The choice is stored at once, so it holds even if the program ends without closing normally.
    ProgramSettings(main_.Settings).SetRememberPlacement(checked);
}

void Tmain_form::FillLists() {
    const QString titles = FromUtf8(main_.MessageText("STR_TITLES"));
    tab_allgames->SetTitlesText(titles);
    tab_mygames->SetTitlesText(titles);
    // Both lists get the titles text before they are filled.
    tab_allgames->Fill(main_.Games);
    main_.Checkpoint(26);
    main_.Checkpoint(27);
    tab_mygames->Fill(main_.Games);
    // Layouts are applied only after both lists hold their rows.
    ApplyListLayouts();
}

void Tmain_form::ExportList(const GameListPage& page, const char* fileName) {
    const QString path = dialogs_.AskSaveFileName(QStringLiteral("Export List"), QLatin1String(fileName),
                                                  QStringLiteral("CSV files (*.csv)"));
    // An empty path ends the export with nothing written.
    if (path.isEmpty())
        return;
    const std::vector<const GameRow*> rows = page.ShownRows();
    // Here a failed write only informs the user, unlike a failed collection save, which throws.
    if (auto saved = GameListExport::SaveCsv(path.toStdString(), rows, page.Captions()); !saved)
        dialogs_.Inform(QStringLiteral("The list could not be exported: %1").arg(FromUtf8(saved.error().message)));
}

void Tmain_form::ApplyListLayouts() {
    const ProgramSettings settings(main_.Settings);
    for (auto [page, name] : ListPages()) {
        // A stored layout is used only when settings return one for the list's current column
        // count; otherwise the columns are fitted.
        if (const auto layout = settings.Layout(name, page->list->ColumnCount()))
            page->ApplyLayout(*layout);
        else
            page->FitColumns();
    }
}

void Tmain_form::RememberListLayouts() {
    ProgramSettings settings(main_.Settings);
    for (auto [page, name] : ListPages())
        settings.SetLayout(name, page->Layout());
}

std::array<std::pair<GameListPage*, const char*>, 2> Tmain_form::ListPages() const {
    // These names key the layouts both when they are read in ApplyListLayouts and when they are
    // written in RememberListLayouts.
    return {{{tab_allgames, "allgames"}, {tab_mygames, "mygames"}}};
}

void Tmain_form::ShowAfterStartup() {
    show();
    GLSceneViewer1->StartAutoRotation();
}

void Tmain_form::ShowLoggedIn(bool donor) {
    // A minimized or maximized window is brought back to normal before it is shown.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        showNormal();
    show();
    // The site opens on its home page and its log-in form is submitted there, not through the
    // first-show log-in address.
    tab_community->SetTag(CommunityPage::Navigator::Program);
    tabs->setCurrentWidget(tab_community);
    // The pending flag is set before the home page opens, so the opened page can submit the
    // log-in.
    tab_community->SetAutoLoginPending(true);
    tab_community->btn_community_homeClick();
    statusbar->ApplyLoggedInPresentation(donor);
}

void Tmain_form::btn_logoutClick() {
    tab_community->LogOut();
    statusbar->ApplyLoggedOutPresentation();
}

void Tmain_form::menu_allgames_addClick() {
    GameListView* list = tab_allgames->list;
    const int selected = list->SelectedRow();
    if (selected < 0) {
        dialogs_.Inform(QStringLiteral("Oops! To add a game you must first select one from All Games list."));
        // Adding needs a selected All Games row; otherwise the user is told so and nothing
        // changes.
        return;
    }
    const GameRow& row = list->Rows().Row(selected);
    // Duplicates are checked by title, not by id.
    if (tab_mygames->HoldsTitle(row.title)) {
        dialogs_.Inform(QStringLiteral("You already have this game in your \"My Games\" list."));
        return;
    }
    const auto game = main_.Games.FindById(row.Id());
    if (!game)
        return;
    // The quiet switch keeps tabsChange from loading the old selection before Add selects the new
    // game.
    SelectPageQuietly(tab_mygames);
    tab_mygames->Add(main_.Games[*game]);
}

void Tmain_form::ActivateFromSecondStart() {
    showNormal();
    raise();
    activateWindow();
}

void Tmain_form::closeEvent(QCloseEvent* event) {
    // The prompt appears only when the session is not ending and the loaded database was changed;
    // answering no closes without saving.
    if (!sessionEnding_ && main_.DatabaseLoaded && main_.DatabaseModified &&
        dialogs_.AskYesNo(
            QStringLiteral("Vantrel - Save changes before exiting?"),
            QStringLiteral("Some games have been added or edited. Would you like to save your changes?"))) {
        if (auto saved = main_.SaveDatabase(main_.Games); !saved) {
            // Closing now would lose the changes: the window stays open so the user can try again.
            dialogs_.Inform(QStringLiteral("The database could not be saved: %1").arg(FromUtf8(saved.error().message)));
            event->ignore();
            return;
        }
    }
    // Layouts are stored on every close that goes ahead.
    RememberListLayouts();
    event->accept();
    Q_EMIT closing();
}

void Tmain_form::ShowSavedGame(const QString& title, bool refreshDetails) {
    tabs->setCurrentWidget(tab_allgames);
    // The list is sorted by title, ascending, before the saved title is selected.
    tab_allgames->list->sortByColumn(0, Qt::AscendingOrder);
    tab_allgames->SelectTitle(title.toStdString());
    if (refreshDetails) {
        // Forgetting the shown id makes the click load the details again.
        main_.CurrentAllGamesId.clear();
        tab_allgames->listview_allgamesClick();
    }
}

// Pending events run before the tab changes, as the page may already be loading.
void Tmain_form::ShowCommunityPage(const QUrl& address) {
    // The page starts opening before the window is raised.
    tab_community->OpenPage(address);
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    QApplication::processEvents();
    tabs->setCurrentWidget(tab_community);
}

void Tmain_form::RememberPlacement() {
    // Only a normal, visible window is stored, after creation and with remembering on, so
    // minimized and maximized geometry never reaches the settings.
    if (!created_ || !rememberPlacement_ || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    ProgramSettings(main_.Settings).SetPlacement({x(), y(), width(), height()});
}

void Tmain_form::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    RememberPlacement();
}

void Tmain_form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // On a resize the visible case follows its frame to the frame's new position.
    if (GLSceneViewer1->isVisible())
        PlaceBoxArtView();
    RememberPlacement();
}

void Tmain_form::mouseDoubleClickEvent(QMouseEvent* event) {
    QMainWindow::mouseDoubleClickEvent(event);
    // The maintainers' way to see the unexpected-error path at work.
    if (main_.DevMode)
        throw std::invalid_argument("'Hello' is not a valid integer value");
}

} // namespace vantrel
