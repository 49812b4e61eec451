/*
 * Checks GameTitleList, a list of game titles kept sorted without regard to case and stored in a
 * file. The tests cover loading, the caption with its count, adding, renaming and removing with
 * the Outcome each gives, and the helpers that decide whether typed text may be added, which title
 * to select and when a title carries the not-listed note. Every change that is made rewrites the
 * file with CRLF after each title. A refused change leaves the stored LF text byte for byte.
 */
#include "core/workbench/GameTitleList.h"

#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using Message = GameTitleList::Message;

class GameTitleListTest : public ::testing::Test {
protected:
    // The file as another program might have left it: unsorted, LF line ends.
    static constexpr std::string_view kStored = "Mario\nHalo\nJade Empire\n";

    // Writes kStored afresh before loading, so each table case in the change test starts from the
    // same three titles and the same file.
    GameTitleList Loaded() const {
        dir.Write("games.dat", kStored);
        GameTitleList titles(dir / "games.dat");
        EXPECT_TRUE(titles.Load());
        return titles;
    }

    test::TempDir dir;
};

TEST_F(GameTitleListTest, TitlesLoadSortedWithoutRegardToLetterCase) {
    // Line ends may be CRLF, LF or a lone CR, so Mario and Burnout come out as two titles. The
    // sort ignores letter case and keeps equal titles in file order.
    dir.Write("games.dat", "Zelda\r\nmario\nape\nMario\rBurnout\r\n");
    GameTitleList titles(dir / "games.dat");
    ASSERT_TRUE(titles.Load());
    // Titles that differ only in letter case keep the file's order.
    EXPECT_EQ(titles.Titles(), (std::vector<std::string>{"ape", "Burnout", "mario", "Mario", "Zelda"}));
    EXPECT_EQ(titles.Caption(), "Game List Editor (5)");
}

// Load succeeds on a missing file with an empty list, but fails when the path names a folder.
TEST_F(GameTitleListTest, AMissingFileIsAnEmptyListAndAFolderIsAnError) {
    GameTitleList missing(dir / "games.dat");
    ASSERT_TRUE(missing.Load());
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_EQ(missing.Caption(), "Game List Editor (0)");

    std::filesystem::create_directories(dir / "folder");
    GameTitleList folder(dir / "folder");
    EXPECT_FALSE(folder.Load());
}

TEST_F(GameTitleListTest, ChangesGiveTheirMessagesAndRewriteTheFileOnlyWhenMade) {
    // Each case names a change, the message and index its Outcome must carry, and the titles
    // expected afterwards. An empty title list marks a change that must leave both the list and
    // the file untouched.
    const struct {
        const char* name;
        std::function<GameTitleList::Outcome(GameTitleList&)> change;
        Message message;
        std::string text;
        std::vector<std::string> titles;
        // Where the title lands: 3 for the trimmed ninja Gaiden, sorted after Mario whatever the
        // case, and 1 for a second Halo placed after the first. The untrimmed " Mario " gets 0,
        // since a space sorts before letters. The refused renames also give 0, where Halo sits. A
        // missing title or a removal gives none.
        std::optional<std::size_t> index;
    } cases[] = {
        {"add, trimmed, at its sorted place",
         [](GameTitleList& list) { return list.Add("  ninja Gaiden "); },
         Message::None,
         "",
         {"Halo", "Jade Empire", "Mario", "ninja Gaiden"},
         3},
        {"add a title held without its leading blank",
         [](GameTitleList& list) { return list.Add(" Halo"); },
         Message::None,
         "",
         {"Halo", "Halo", "Jade Empire", "Mario"},
         1},
        {"rename to a title that sorts elsewhere",
         [](GameTitleList& list) { return list.Rename("Halo", "Perfect Dark"); },
         Message::None,
         "",
         {"Jade Empire", "Mario", "Perfect Dark"},
         2},
        {"rename keeps the answer untrimmed",
         [](GameTitleList& list) { return list.Rename("Mario", " Mario "); },
         Message::None,
         "",
         {" Mario ", "Halo", "Jade Empire"},
         0},
        {"rename finds the old title in any letter case",
         [](GameTitleList& list) { return list.Rename("MARIO", "Mario Kart"); },
         Message::None,
         "",
         {"Halo", "Jade Empire", "Mario Kart"},
         2},
        {"rename to the same text",
         [](GameTitleList& list) { return list.Rename("Halo", "Halo"); },
         Message::NoChanges,
         "No changes were made.",
         {},
         0},
        {"rename to blanks",
         [](GameTitleList& list) { return list.Rename("Halo", " \t "); },
         Message::BlankTitle,
         "Sorry, you can't edit a title in this fashion.\r\nTry using the \"Remove\" button instead.",
         {},
         0},
        {"rename a title no longer listed",
         [](GameTitleList& list) { return list.Rename("Fable", "Fable II"); },
         Message::TitleNotFound,
         "Sorry, the game title you wish to edit could not be found.",
         {},
         std::nullopt},
        {"remove",
         [](GameTitleList& list) { return list.Remove(1); },
         Message::None,
         "",
         {"Halo", "Mario"},
         std::nullopt},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name);
        GameTitleList titles = Loaded();
        const GameTitleList::Outcome outcome = change.change(titles);
        EXPECT_EQ(outcome.message, change.message);
        EXPECT_EQ(GameTitleList::Text(outcome), change.text);
        EXPECT_EQ(outcome.index, change.index);
        if (change.titles.empty()) {
            EXPECT_EQ(titles.Titles(), (std::vector<std::string>{"Halo", "Jade Empire", "Mario"}));
            EXPECT_EQ(dir.Read("games.dat"), kStored) << "the file is not rewritten";
            continue;
        }
        EXPECT_EQ(titles.Titles(), change.titles);
        std::string written;
        // Every title is followed by CRLF, the last one included, whatever line ends the file was
        // loaded with.
        for (const std::string& title : change.titles)
            written += title + "\r\n";
        EXPECT_EQ(dir.Read("games.dat"), written);
        EXPECT_EQ(titles.Caption(), "Game List Editor (" + std::to_string(change.titles.size()) + ")");
    }
}

// Index 3 is past the end of three titles, which stands for no selection: no message, no change
// and no rewrite.
TEST_F(GameTitleListTest, RemovingWithNothingSelectedChangesNothing) {
    GameTitleList titles = Loaded();
    const auto outcome = titles.Remove(3);
    EXPECT_EQ(outcome.message, Message::None);
    EXPECT_EQ(titles.Count(), 3u);
    EXPECT_EQ(dir.Read("games.dat"), kStored);
}

// The file is kept but emptied, not deleted, when its last title goes.
TEST_F(GameTitleListTest, RemovingTheLastTitleLeavesAnEmptyFile) {
    dir.Write("games.dat", "Halo\r\n");
    GameTitleList titles(dir / "games.dat");
    ASSERT_TRUE(titles.Load());
    titles.Remove(0);
    EXPECT_EQ(titles.Caption(), "Game List Editor (0)");
    EXPECT_TRUE(std::filesystem::exists(dir / "games.dat"));
    EXPECT_EQ(dir.Read("games.dat"), "");
}

TEST_F(GameTitleListTest, TypedTextOffersAddingOnlyWhenNotBlankAndNotHeldAsTyped) {
    const GameTitleList titles = Loaded();
    // The typed text is compared without regard to case but untrimmed. So halo is refused while "
    // Halo" is offered, even though Add then trims it into a second Halo.
    const std::pair<const char*, bool> cases[] = {
        {"", false},     {"  \t", false},  {"halo", false}, {"JADE EMPIRE", false},
        {" Halo", true}, {"Halo 2", true}, {"Fable", true},
    };
    for (const auto& [typed, offered] : cases)
        EXPECT_EQ(titles.CanAdd(typed), offered) << '"' << typed << '"';
}

TEST_F(GameTitleListTest, SelectingATitleTrimsItAndIgnoresLetterCase) {
    const GameTitleList titles = Loaded();
    // Unlike CanAdd, selection trims first, so " mario " finds index 2. Blank text selects
    // nothing.
    const std::pair<const char*, std::optional<std::size_t>> cases[] = {
        {" mario ", 2},     {"Halo", 0},           {"JADE empire", 1},
        {"", std::nullopt}, {"   ", std::nullopt}, {"Fable", std::nullopt},
    };
    for (const auto& [title, index] : cases)
        EXPECT_EQ(titles.FindForSelection(title), index) << '"' << title << '"';
}

TEST_F(GameTitleListTest, TitlesWithoutAnAllGamesRowCarryTheNote) {
    // Known titles are held lower-cased. NoteFor lowers the title but does not trim it, so " halo"
    // still gets the note.
    const std::set<std::string, std::less<>> known = {"halo", "jade empire"};
    EXPECT_EQ(GameTitleList::NoteFor("HALO", known), "");
    EXPECT_EQ(GameTitleList::NoteFor("Jade Empire", known), "");
    EXPECT_EQ(GameTitleList::NoteFor("Mario", known), "Note: Not yet listed in actual game database.");
    EXPECT_EQ(GameTitleList::NoteFor(" halo", known), "Note: Not yet listed in actual game database.");
}

// The folder gone does not exist, so Load finds no file and succeeds, but the write after Add
// cannot create the file.
TEST_F(GameTitleListTest, AFailedWriteIsReportedAndTheListStillChanges) {
    GameTitleList titles(dir / "gone" / "games.dat");
    ASSERT_TRUE(titles.Load());
    const auto outcome = titles.Add("Halo");
    EXPECT_EQ(outcome.message, Message::WriteFailed);
    // An rfind from position 0 tests that the text begins with the prefix. The file's name is
    // expected in the text as well.
    EXPECT_EQ(GameTitleList::Text(outcome).rfind("Sorry, the list of game titles could not be saved: ", 0), 0u)
        << GameTitleList::Text(outcome);
    EXPECT_NE(GameTitleList::Text(outcome).find("games.dat"), std::string::npos);
    EXPECT_EQ(titles.Count(), 1u);
}

} // namespace
} // namespace vantrel
