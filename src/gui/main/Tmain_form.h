#pragma once

#include "core/app/PasswordStore.h"
#include "core/app/Tmain.h"
#include "gui/components/BoxArtView.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/main/AllGamesPage.h"
#include "gui/main/CommunityPage.h"
#include "gui/main/DeveloperCommands.h"
#include "gui/main/MainStatusBar.h"
#include "gui/main/MyGamesPage.h"
#include "gui/main/NotesPage.h"
#include "gui/main/SettingsPage.h"
#include "gui/support/Dialogs.h"

#include <QMainWindow>
#include <QTabWidget>
#include <array>
#include <functional>
#include <utility>

namespace vantrel {

// The main window: a shell of the pages Community, All Games, My Games, My Notes and Settings,
// the turning game case over the list pages, the status bar, its remembered placement, the
// language choice and the save prompt on closing.
class Tmain_form : public QMainWindow {
    Q_OBJECT

public:
    Tmain_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
               QWidget* parent = nullptr);

    QTabWidget* tabs = nullptr;
    CommunityPage* tab_community = nullptr;
    AllGamesPage* tab_allgames = nullptr;
    MyGamesPage* tab_mygames = nullptr;
    NotesPage* tab_mynotes = nullptr;
    SettingsPage* tab_settings = nullptr;
    // The turning game case over the thumbnail frame of the list pages; it owns the rotation
    // timers timer_autorotate and timer_enablerotate.
    BoxArtView* GLSceneViewer1 = nullptr;
    MainStatusBar* statusbar = nullptr;
    // The function keys of developer mode.
    DeveloperCommands* developerCommands = nullptr;

    // Fills the two lists from the database and the collection file.
    void FillLists();
    // Start-up is over: the window shows and the case starts turning.
    void ShowAfterStartup();
    // An accepted log-in: the window comes back to normal and shows the member.
    void ShowLoggedIn(bool donor);
    // A second start of the program: restore the window and bring it to the front.
    void ActivateFromSecondStart();
    // Called after a language change, for the other windows' run-time texts.
    void SetLanguageRefresh(std::function<void()> refresh) { refreshOtherWindows_ = std::move(refresh); }
    // The session is ending: closing then asks nothing.
    void SessionEnding() { sessionEnding_ = true; }

    // After the entry editor saved a game: the All Games list, ordered by title, shows it
    // selected; refreshDetails shows its details afresh.
    void ShowSavedGame(const QString& title, bool refreshDetails);
    // Another window's page in the Community tab, the window brought to the front.
    void ShowCommunityPage(const QUrl& address);

    void tabsChange(int index);
    void cbx_languagesChange(const QString& name);
    // Makes a page active as the program does, without the page-change handling a user's choice gets.
    void SelectPageQuietly(QWidget* page);
    void chk_rememberClick(bool checked);
    void menu_allgames_addClick();
    // Signs the browser out of the site; the member's name and password are kept for the next start.
    void btn_logoutClick();

Q_SIGNALS:
    // "Edit Game" on the selected All Games row, in developer mode.
    void editGameRequested();
    // The window is closing, and the program ends with it.
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildWindow();
    void ConnectPages();
    void FormCreate();
    void RefreshCaption();
    void RefreshRunTimeTexts();
    void ReadMembership();
    void ReadRememberSetting();
    void ApplyPlacement();
    void FormShow();
    void RememberPlacement();
    void PlaceBoxArtView();
    // The texts of the pages that come from the message table.
    void ApplyMessageTexts();
    void ApplyListLayouts();
    // The list as shown, to a CSV file the user names.
    void ExportList(const GameListPage& page, const char* fileName);
    // What a screen reader says of the turning case: the game it shows.
    void NameBoxArt(std::string_view gameId);
    void RememberListLayouts();
    // The list pages and the names their layouts are remembered under.
    std::array<std::pair<GameListPage*, const char*>, 2> ListPages() const;

    Tmain& main_;
    TKeelLanguage& language_;
    Dialogs& dialogs_;
    PasswordStore& passwords_;
    std::function<void()> refreshOtherWindows_;
    // The game the turning case shows for the My Games page.
    std::string currentMyGamesId_;
    bool rememberPlacement_ = true;
    bool shown_ = false;
    bool sessionEnding_ = false;
    bool created_ = false;
};

} // namespace vantrel
