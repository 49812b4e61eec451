#pragma once

#include "core/app/Tmain.h"
#include "gui/components/BoxArtView.h"
#include "gui/components/GameListView.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/main/GameDetailsPanel.h"
#include "gui/support/Dialogs.h"
#include "gui/support/PasswordStore.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <vector>

namespace vantrel {

// The main window: the pages Community, All Games, My Games, My Notes and Settings, the status
// bar with the membership buttons and the new-version link, its remembered placement, the
// personal notes, the language choice and the save prompt on closing.
class Tmain_form : public QMainWindow {
    Q_OBJECT

public:
    Tmain_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, PasswordStore& passwords,
               QWidget* parent = nullptr);

    QTabWidget* tabs = nullptr;
    QWidget* tab_community = nullptr;
    QWidget* tab_allgames = nullptr;
    QWidget* tab_mygames = nullptr;
    QWidget* tab_mynotes = nullptr;
    QWidget* tab_settings = nullptr;
    QLabel* lbl_community = nullptr;
    QFrame* panel_boxart_thumbnail = nullptr;
    GameListView* listview_allgames = nullptr;
    QTabWidget* tabs_allgames = nullptr;
    QWidget* tab_details = nullptr;
    GameDetailsPanel* details = nullptr;
    QFrame* Panel2 = nullptr;
    GameListView* listview_my_games = nullptr;
    // Narrowing each list by a typed word, and how many rows match.
    QLineEdit* edit_filter_allgames = nullptr;
    QLabel* lbl_filter_allgames = nullptr;
    QLineEdit* edit_filter_mygames = nullptr;
    QLabel* lbl_filter_mygames = nullptr;
    QMenu* main_menu_allgames = nullptr;
    QAction* menu_allgames_add = nullptr;
    QMenu* menu_fontsize = nullptr;
    std::vector<QAction*> menu_fontsize_items;
    QMenu* menu_gamechecks = nullptr;
    QAction* menu_main_checknone = nullptr;
    QAction* menu_main_checkmygames = nullptr;
    QAction* menu_main_checkuncollected = nullptr;
    QAction* menu_allgames_edit = nullptr;
    QMenu* menu_main_mygames = nullptr;
    QAction* menu_mygames_remove = nullptr;
    QPlainTextEdit* memo_mynotes = nullptr;
    QGroupBox* grp_settings = nullptr;
    QCheckBox* chk_remember = nullptr;
    QLabel* lbl_language = nullptr;
    QComboBox* cbx_languages = nullptr;
    // The turning game case over the thumbnail frame of the list pages; it owns the rotation
    // timers timer_autorotate and timer_enablerotate.
    BoxArtView* GLSceneViewer1 = nullptr;
    QStatusBar* statusbar = nullptr;
    QPushButton* btn_register = nullptr;
    QPushButton* btn_logout = nullptr;
    QLabel* lbl_welcome = nullptr;
    QPushButton* btn_login = nullptr;
    QPushButton* btn_donate = nullptr;
    QLabel* lbl_update = nullptr;

    // The status bar's membership presentations.
    void ApplyLoggedInPresentation(bool donor);
    void ApplyFailedCheckPresentation();
    // The welcome text of the member in the status bar, in the language in use.
    void RefreshWelcomeText();
    // Turns the update label into a link to the page about the new version.
    void AnnounceNewVersion(const QString& address);

    // Fills the two lists: every game, and the games of the collection by their positions.
    void FillAllGames(const TGameList& games);
    void FillMyGames(const TGameList& games, const std::vector<std::size_t>& positions);

    // A second start of the program: restore the window and bring it to the front.
    void ActivateFromSecondStart();
    // Called after a language change, for the other windows' run-time texts.
    void SetLanguageRefresh(std::function<void()> refresh) { refreshOtherWindows_ = std::move(refresh); }
    // The session is ending: closing then asks nothing.
    void SessionEnding() { sessionEnding_ = true; }

    void tabsChange(int index);
    void cbx_languagesChange(int index);
    // Makes a page active as the program does, without the page-change handling a user's choice gets.
    void SelectPageQuietly(QWidget* page);
    void chk_rememberClick(bool checked);
    void memo_mynotesChange();
    void menu_allgames_addClick();
    void menu_mygames_removeClick();
    void menu_fontsize_7Click(int points);
    void menu_main_checknoneClick();
    void listview_allgamesDblClick();
    // The selected All Games row in the details; the selected My Games row in the game case.
    void listview_allgamesClick();
    void listview_my_gamesClick();
    // Writes "mygames.dat" from the My Games rows.
    void SaveMyGames();
    // Marks the All Games rows that are in "mygames.dat" (or, with markCollected clear, the others).
    void ApplyGameChecks(bool markCollected);

Q_SIGNALS:
    // "Edit Game" on the selected All Games row, in developer mode.
    void editGameRequested();
    // The status bar's Register and Log In buttons, for the membership window.
    void registerRequested();
    void logInRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildWindow();
    QWidget* BuildCommunityPage();
    QWidget* BuildListPage(const char* pageName, const char* frameName, QFrame*& frame, GameListView*& list,
                           const char* listName, QLineEdit*& filter, QLabel*& filterCount);
    void BuildMenus();
    void ConnectList(GameListView* list, QLineEdit* filter, QLabel* filterCount);
    void RefreshFilterCount(GameListView* list, QLabel* filterCount);
    void RefreshGameChecks();
    void PlaceBoxArtView();
    QString TitlesText() const;
    QWidget* BuildNotesPage();
    QWidget* BuildSettingsPage();
    void BuildStatusBar();
    void FormCreate();
    void LoadPersonalNotes();
    void ReadMembership();
    void ReadRememberSetting();
    void ApplyPlacement();
    void FormShow();
    void RememberPlacement();
    void SaveNotes(const QString& text);
    bool IsListPage(int index) const;

    Tmain& main_;
    TKeelLanguage& language_;
    Dialogs& dialogs_;
    PasswordStore& passwords_;
    std::function<void()> refreshOtherWindows_;
    bool shown_ = false;
    bool filling_languages = false;
    bool auto_login_pending = false;
    bool sessionEnding_ = false;
    bool created_ = false;
};

} // namespace vantrel
