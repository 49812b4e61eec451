#pragma once

#include "core/workbench/GameTitleList.h"
#include "gui/main/AllGamesPage.h"
#include "gui/support/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <set>
#include <string>

namespace vantrel {

// The game list editor of developer mode: the titles of "games.dat" from which the entry editor's
// title box offers its choices. Every add, rename and remove is written to the file at once.
class Tgames_form : public QWidget {
    Q_OBJECT

public:
    Tgames_form(const MediaPaths& paths, Dialogs& dialogs, const AllGamesPage& allGames, QWidget* parent = nullptr);

    QLineEdit* edit_title = nullptr;
    QPushButton* btn_add = nullptr;
    QListWidget* list_games = nullptr;
    QLabel* lbl_listed = nullptr;
    QPushButton* btn_edit = nullptr;
    QPushButton* btn_remove = nullptr;

    // Selects the title, compared without regard to case, when the list holds it.
    void SelectTitle(const QString& title);

    void list_gamesClick();
    void edit_titleChange();
    void btn_addClick();
    void btn_editClick();
    void btn_removeClick();

Q_SIGNALS:
    // "games.dat" changed: the entry editor reads its choices again.
    void titlesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void FormShow();
    void FillList(std::optional<std::size_t> selected);
    void RefreshCaption();
    // The note of the failed write, if any; the list has changed either way.
    void Report(const GameTitleList::Outcome& outcome);
    void JumpToFirstCharacter(QChar first);

    Dialogs& dialogs_;
    const AllGamesPage& allGames_;
    GameTitleList titles_;
    // The All Games titles in lower case.
    std::set<std::string, std::less<>> knownTitles_;
    // The first character of the typed title at its last jump.
    QChar lastFirstCharacter_;
};

} // namespace vantrel
