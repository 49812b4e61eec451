#pragma once

#include "core/app/Tmain.h"
#include "core/lists/GameRow.h"
#include "core/workbench/BoxArtThumbnails.h"
#include "core/workbench/GameEntry.h"
#include "gui/main/AllGamesPage.h"
#include "gui/support/Dialogs.h"
#include "gui/workbench/BoxArtPicturePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QUrl>
#include <QWidget>
#include <array>

namespace vantrel {

// The game entry editor of developer mode: one game of the database created or changed. A save
// puts the record into the game list and the All Games list, writes the game's update file, the
// update index and the box-art thumbnails, and marks the database modified; the database file
// itself is saved by the main window.
class Tentry_form : public QWidget {
    Q_OBJECT

public:
    static constexpr int kValueBoxes = 8;

    Tentry_form(Tmain& main, Dialogs& dialogs, AllGamesPage& allGames, QWidget* parent = nullptr);

    QSplitter* splitter_areas = nullptr;
    QComboBox* cbx_title = nullptr;
    QPushButton* Button1 = nullptr;
    // Release, country, genre, publisher, developer, rating, players, ESRB.
    std::array<QComboBox*, kValueBoxes> valueBoxes{};
    QComboBox* cbx_publisher = nullptr;
    QPlainTextEdit* memo_description = nullptr;
    QPlainTextEdit* memo_instructions = nullptr;
    QLineEdit* edit_ugn = nullptr;
    QLineEdit* edit_upd = nullptr;
    QLineEdit* edit_revision = nullptr;
    QScrollBar* updown_revision = nullptr;
    QLabel* lbl_revisiontype = nullptr;
    QLabel* panel_boxart = nullptr;
    BoxArtPicturePanel* boxart_front = nullptr;
    BoxArtPicturePanel* boxart_back = nullptr;
    // a01 to e02.
    std::array<QCheckBox*, kFlagFieldCount> flagBoxes{};
    QPushButton* btn_edit = nullptr;

    // The research tool's findings: lines 0 to 7 go into the value boxes (a blank line leaves its
    // box alone), lines 8 to 29 tick the flag boxes ("=1", or "1" alone) or clear them. The editor
    // comes to the front.
    void ApplyResearchResults(const QStringList& lines);

    // F1 in the main window: shows the editor, which starts in add mode when it was hidden.
    void ShowForAdding();
    // "Edit Game": shows the editor without switching to add mode, then loads the row.
    void ShowForEditing(const GameRow& row);

    void ClearFields(bool keepTitle);
    void LoadFromRow(const GameRow& row);
    void LoadTitleChoices();
    // The values the database loader collected, as choices of the eight value boxes.
    void AddValueChoices();
    void cbx_titleChange();
    void btn_editClick();
    void Button1Click();
    // F1 in the editor: the developer team's page, when the settings allow it.
    void FormKeyDown();

    EntryFields Fields() const;

Q_SIGNALS:
    // The "..." button: the game list editor, with this title selected.
    void gameListEditorRequested(const QString& title);
    void devTeamPageRequested(const QUrl& address);
    // A link dropped on the title box, for the research tool.
    void researchRequested(const QUrl& address);
    // A save finished: the main window shows the game; refreshDetails when its details changed.
    void gameSaved(const QString& title, bool refreshDetails);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildTopArea();
    QWidget* BuildIdentifiers(QWidget* parent);
    QWidget* BuildBoxArt(QWidget* parent);
    QWidget* BuildMiddleArea();
    QWidget* BuildBottomArea();
    void FormShow();
    void ShowFields(const EntryFields& fields);
    void ShowRevision(int revision);
    void EnterAddMode();
    void EmptyPictures();
    void DropLink(const QUrl& address);
    // The edit path's two save dialogs, for the game's update file and the update index; either may be
    // cancelled.
    void SaveForDistribution(const TGame& record);
    // The recent updates question; false when the save ends there.
    bool SaveRecentUpdateFile(const TGame& record);
    void SaveBoxArt();
    void WriteOrTell(const std::filesystem::path& file, const std::string& bytes);

    Tmain& main_;
    Dialogs& dialogs_;
    AllGamesPage& allGames_;
    const BoxArtThumbnails thumbnails_;
    bool openingForEdit_ = false;
    bool fillingFromRow_ = false;
};

} // namespace vantrel
