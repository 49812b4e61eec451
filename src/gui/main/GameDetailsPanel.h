#pragma once

#include "core/app/Tmain.h"
#include "core/database/GameFields.h"
#include "core/lists/DetailsSections.h"

#include <QWidget>
#include <array>
#include <expected>
#include <string>
#include <string_view>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QSplitter;

namespace vantrel {

class SectionHeader;

// The details of the game selected in the All Games list, for the list's "Details" page: the
// title, a text box whose header switches between the game's description, its instructions and
// the user's notes on it (saved to the game's notes file as they are typed), and the game's 22
// feature flags. The main window passes the list's selection on and gets asked for the game's box
// art in return.
class GameDetailsPanel : public QWidget {
    Q_OBJECT

public:
    explicit GameDetailsPanel(Tmain& main, QWidget* parent = nullptr);

    QSplitter* Splitter2 = nullptr;
    QWidget* panel_text = nullptr;
    QLabel* lbl_header_title = nullptr;
    SectionHeader* header_text = nullptr;
    QPlainTextEdit* memo_text = nullptr;
    QFrame* panel_flags = nullptr;

    // The list has no selected row: the title and the text are cleared; the game, its flags and
    // its box art stay.
    void ShowNoSelection();
    // The texts this panel sets while running, and the flag boxes' room, after a language change.
    void RefreshTexts();
    // The list's selected row, by its text and its row key (empty for a row without one). Shows the
    // game from its description on, unless it is the game shown already.
    void ShowRow(const QString& title, std::string_view rowKey);

    // DetailsSections::Description, Instructions or MyNotes.
    int ActiveSection() const { return activeSection_; }

    void header_textSectionClick(int section);
    void header_textResize();
    void memo_textChange();

Q_SIGNALS:
    // A game was shown: the 3D view should show its box art, turning from the front again.
    void boxArtRequested(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString TitleText(const QString& title) const;
    // What the title line says while no game is shown.
    QString NoGameText() const;
    void BuildTextPanel();
    void BuildFlagsPanel();
    void GiveFlagsTheirWidth();
    QWidget* BuildFlagColumn(FlagGroup upper, FlagGroup lower, int minimumWidth);
    void AddFlagBoxes(QWidget& column, FlagGroup group, int minimumWidth);
    void MarkSection(int section);
    void ShowText(const std::string& text);
    void ShowFieldText(std::string TGame::*field);
    void ShowNotes();
    // The game's notes; empty when it has none, an error when they are there but cannot be read.
    std::expected<std::string, Error> ReadNotes(const std::string& id) const;
    void ShowFlags(const std::array<bool, kFlagFieldCount>& flags);

    Tmain& main_;
    // In the writing order of the flags, a01 to e02.
    std::array<QCheckBox*, kFlagFieldCount> flagBoxes_{};
    int activeSection_ = DetailsSections::Description;
    // Cleared when the list has no selected row, so that selecting the game again shows it afresh.
    bool showingGame_ = false;
    // The title the header shows, without its label.
    QString shownTitle_;
};

} // namespace vantrel
