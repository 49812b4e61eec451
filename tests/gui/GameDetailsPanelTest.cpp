/*
 * Drives a shown GameDetailsPanel over a Tmain whose game list holds fixture games 1 to 3. It
 * checks what ShowRow, ShowNoSelection and clicks on the three header sections do to the title
 * label, the text box, the flag boxes and the boxArtRequested signal. A row key is a game id
 * followed by a flag string of 0 and 1 digits in five bar-separated groups, and ShowRow records
 * the id in CurrentAllGamesId. Notes live in media/xbox/notes/<id>.txt under a temporary folder.
 * The tests check that only typing in My Notes writes them, with CRLF line ends, and how missing,
 * unreadable and unwritable notes are handled.
 */
#include "gui/main/GameDetailsPanel.h"

#include "gui/components/SectionHeader.h"
#include "gui/localization/TKeelLanguage.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <set>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Section = DetailsSections::Section;

// Both strings hold 7+6+4+3+2 = 22 digits; a string of any other length leaves the boxes
// unchanged, as a later test checks.
constexpr std::string_view kNoFlags = "|0000000|000000|0000|000|00";
constexpr std::string_view kAllFlags = "|1111111|111111|1111|111|11";

// The size is passed explicitly because a string_view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class GameDetailsPanelTest : public ::testing::Test {
protected:
    // The fixture games are appended before the panel is created, so the rows selected later name
    // games already in main->Games.
    GameDetailsPanelTest() {
        for (int seed = 1; seed <= 3; ++seed)
            main->Games.Append(test::MakeGame(seed));
        CreatePanel();
    }

    // A panel as the program shows it, on the application object of a program start.
    void CreatePanel() {
        // Prepares Tmain as a program start does, before the panel is built on it.
        main->AddDefaultMessages();
        panel = std::make_unique<GameDetailsPanel>(*main);
        panel->resize(800, 205);
        panel->show();
        // Waiting until the window is exposed gives the header real section geometry, which
        // ClickSection depends on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        // The spy starts after construction, so its count covers only requests caused by the
        // test's own selections.
        boxArt = std::make_unique<QSignalSpy>(panel.get(), &GameDetailsPanel::boxArtRequested);
    }

    // The program ends and starts again on the same folder and database.
    void Restart() {
        // The old panel is destroyed before the Tmain it was built on is replaced.
        panel.reset();
        // The games are copied out and put back, so the new Tmain resolves the same ids while
        // reading everything else afresh from the same folder.
        TGameList games = main->Games;
        main = std::make_unique<Tmain>(dir.Path(), std::vector<std::string>{});
        main->Games = games;
        CreatePanel();
    }

    // Selects the row of a game of the fixture, seed 1 to 3, with these flags.
    void Select(int seed, std::string_view flags = kNoFlags) {
        // The title shown comes from the fixture game's field a, and the row key joins its id to
        // the flag string.
        panel->ShowRow(Q(test::MakeGame(seed).a), test::MakeId(seed) + std::string(flags));
    }

    void ClickSection(int section) const {
        SectionHeader& header = *panel->header_text;
        // The click lands in the middle of the section in viewport coordinates. With widths 109,
        // 110, 109, section 1 is hit at 109 + 55 = 164.
        const QPoint centre(header.sectionViewportPosition(section) + header.sectionSize(section) / 2,
                            header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, centre);
    }

    // The user's typing; QTest spells out ASCII keys only, other characters come as the text of a key.
    void Type(const QString& keys) const {
        // ASCII characters go through keyClicks. Others, such as the ö in "größer", are sent as a
        // key event carrying that text.
        for (const QChar key : keys) {
            if (key.unicode() < 128)
                QTest::keyClicks(panel->memo_text, QString(key));
            else
                QTest::sendKeyEvent(QTest::Click, panel->memo_text, Qt::Key_unknown, QString(key), Qt::NoModifier);
        }
    }

    bool SectionIsBold(int section) const {
        // The active section is marked through the header model's FontRole, so boldness is read
        // from there rather than from the widget.
        return panel->header_text->model()->headerData(section, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
    }

    // The active section, as the panel reports it and as the header shows it in bold.
    void ExpectMarked(int section) const {
        EXPECT_EQ(panel->ActiveSection(), section);
        for (int each = 0; each < DetailsSections::kCount; ++each)
            EXPECT_EQ(SectionIsBold(each), each == section) << "section " << each;
    }

    QCheckBox* Box(std::string_view code) const {
        // Flag boxes are found by object name, "chk_" plus the field code, for example chk_a01.
        return panel->findChild<QCheckBox*>(QStringLiteral("chk_") + Q(code));
    }

    fs::path NotesFolder() const { return dir / "media/xbox/notes"; }
    fs::path NotesFile(int seed) const { return NotesFolder() / (test::MakeId(seed) + ".txt"); }
    std::string Notes(int seed) const { return dir.Read("media/xbox/notes/" + test::MakeId(seed) + ".txt"); }
    QString Shown() const { return panel->memo_text->toPlainText(); }
    bool ReadOnly() const { return panel->memo_text->isReadOnly(); }

    test::TempDir dir;
    // Built on the temporary folder with no command-line arguments. Members are created in
    // declaration order, so dir exists before main.
    std::unique_ptr<Tmain> main = std::make_unique<Tmain>(dir.Path(), std::vector<std::string>{});
    std::unique_ptr<GameDetailsPanel> panel;
    // Declared last so it is destroyed first, before the panel whose signal it watches.
    std::unique_ptr<QSignalSpy> boxArt;
};

// Before any row is shown, the title reads n/a and the text is empty and read-only. Each flag box
// exists with its field's caption and starts disabled and unchecked.
TEST_F(GameDetailsPanelTest, StartsWithoutAGameOnTheDescription) {
    EXPECT_EQ(panel->lbl_header_title->text(), QStringLiteral("  Title: n/a"));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(ReadOnly());
    ExpectMarked(Section::Description);
    EXPECT_EQ(panel->header_text->SectionText(0), QStringLiteral("Description"));
    EXPECT_EQ(panel->header_text->SectionText(1), QStringLiteral("Instructions"));
    EXPECT_EQ(panel->header_text->SectionText(2), QStringLiteral("My Notes"));
    EXPECT_GE(panel->panel_flags->minimumSizeHint().width(), 445);
    for (const GameField* flag : FlagFieldsInWritingOrder()) {
        const QCheckBox* box = Box(flag->code);
        ASSERT_NE(box, nullptr) << flag->code;
        EXPECT_EQ(box->text(), Q(flag->caption));
        EXPECT_FALSE(box->isEnabled()) << flag->code;
        EXPECT_FALSE(box->isChecked()) << flag->code;
    }
}

TEST_F(GameDetailsPanelTest, TheLanguageFilesReachTheControlsByTheirNamesAlone) {
    // The window is named main_form because language keys address controls as main_form.<object
    // name>.
    QWidget window;
    window.setObjectName(QStringLiteral("main_form"));
    auto* layout = new QVBoxLayout(&window);
    panel->setParent(&window);
    layout->addWidget(panel.get());

    // Names beginning with qt_ belong to Qt's internal children and are skipped. A multiset lets
    // duplicate names show up in the counts.
    std::multiset<QString> names;
    for (const QObject* child : window.findChildren<QObject*>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QStringLiteral("qt_")))
            names.insert(child->objectName());
    for (const char* name : {"panel_text", "lbl_header_title", "header_text", "memo_text", "Splitter2", "panel_flags"})
        EXPECT_EQ(names.count(QLatin1String(name)), 1u) << name;
    EXPECT_EQ(names.size(), std::set<QString>(names.begin(), names.end()).size()) << "every name is unique";
    // Six named controls plus one check box per flag field, and nothing else named.
    EXPECT_EQ(names.size(), 6u + kFlagFieldCount);

    TKeelLanguage language(dir.Path(), main->Settings);
    language.set_LanguagesPath(QStringLiteral("languages"));
    // Item[2] is the third header section. In the expected caption, each ¦ becomes a space, giving
    // the two leading spaces of "  Titel: k. A.".
    dir.Write("languages/test.lng", "[Components]\r\n"
                                    "main_form.header_text.Sections.Item[2].Text=Meine Notizen\r\n"
                                    "main_form.chk_a01.Caption=Online-Mehrspieler\r\n"
                                    "main_form.lbl_header_title.Caption=¦¦Titel: k. A.\r\n");
    language.ApplyLanguage(&window, QStringLiteral("test.lng"));
    EXPECT_EQ(panel->header_text->SectionText(2), QStringLiteral("Meine Notizen"));
    EXPECT_EQ(Box("a01")->text(), QStringLiteral("Online-Mehrspieler"));
    EXPECT_EQ(panel->lbl_header_title->text(), QStringLiteral("  Titel: k. A."));
    // Detached before the stack window is destroyed, because the window deletes its children while
    // the fixture's unique_ptr still owns the panel.
    panel->setParent(nullptr);
}

TEST_F(GameDetailsPanelTest, SelectingAGameShowsItsTitleDescriptionAndFlagsAndAsksForItsBoxArt) {
    // The first group's second, fourth and sixth digits are 0. The loop below therefore expects
    // a02, a04 and a06 unchecked and every other box checked and bold.
    Select(2, "|1010101|111111|1111|111|11");
    EXPECT_EQ(main->CurrentAllGamesId, test::MakeId(2));
    EXPECT_EQ(panel->lbl_header_title->text(), QStringLiteral("  Title: Game 2"));
    EXPECT_EQ(Shown(), QStringLiteral("Description of game 2\nSecond line"));
    EXPECT_TRUE(ReadOnly());
    ExpectMarked(Section::Description);
    ASSERT_EQ(boxArt->count(), 1);
    // The signal's first argument carries the selected game's id.
    EXPECT_EQ(boxArt->at(0).at(0).toString(), Q(test::MakeId(2)));
    for (const GameField* flag : FlagFieldsInWritingOrder()) {
        const bool set = flag->code != "a02" && flag->code != "a04" && flag->code != "a06";
        EXPECT_EQ(Box(flag->code)->isChecked(), set) << flag->code;
        EXPECT_EQ(Box(flag->code)->font().bold(), set) << flag->code;
    }
}

TEST_F(GameDetailsPanelTest, TheSectionsShowDescriptionInstructionsAndNotes) {
    // The file ends in CRLF, but the box shows the text without the trailing line end.
    dir.Write("media/xbox/notes/" + test::MakeId(1) + ".txt", "Got it cheap\r\n");
    Select(1);
    ClickSection(Section::Instructions);
    ExpectMarked(Section::Instructions);
    EXPECT_EQ(Shown(), QStringLiteral("Instructions 1"));
    EXPECT_TRUE(ReadOnly());
    ClickSection(Section::MyNotes);
    ExpectMarked(Section::MyNotes);
    EXPECT_EQ(Shown(), QStringLiteral("Got it cheap"));
    // Of the three sections, only My Notes is editable.
    EXPECT_FALSE(ReadOnly());
    ClickSection(Section::Description);
    ExpectMarked(Section::Description);
    EXPECT_EQ(Shown(), QStringLiteral("Description of game 1\nSecond line"));
    EXPECT_TRUE(ReadOnly());
}

TEST_F(GameDetailsPanelTest, AGameWithoutDescriptionOrInstructionsShowsNotAvailable) {
    TGame bare = test::MakeGame(4);
    bare.j.clear();
    bare.k.clear();
    main->Games.Append(bare);
    panel->ShowRow(Q(bare.a), bare.l + std::string(kNoFlags));
    EXPECT_EQ(Shown(), QStringLiteral("n/a"));
    ClickSection(Section::Instructions);
    EXPECT_EQ(Shown(), QStringLiteral("n/a"));
}

// Selecting the same game again keeps the section and asks for no new box art, so the count stays
// 1.
TEST_F(GameDetailsPanelTest, SelectingTheSameGameAgainKeepsTheChosenSection) {
    Select(1);
    ClickSection(Section::MyNotes);
    Select(1);
    ExpectMarked(Section::MyNotes);
    EXPECT_FALSE(ReadOnly());
    EXPECT_EQ(boxArt->count(), 1);
}

TEST_F(GameDetailsPanelTest, SelectingAnotherGameReturnsToTheDescription) {
    Select(1);
    ClickSection(Section::MyNotes);
    Select(2);
    ExpectMarked(Section::Description);
    EXPECT_EQ(main->CurrentAllGamesId, test::MakeId(2));
    EXPECT_EQ(Shown(), QStringLiteral("Description of game 2\nSecond line"));
    EXPECT_TRUE(ReadOnly());
    // A different game asks for its own box art, making two requests in all.
    EXPECT_EQ(boxArt->count(), 2);
}

// Showing an empty notes section writes nothing; the folders and file appear only with the first
// typed key.
TEST_F(GameDetailsPanelTest, NotesWithoutAFileStartEmptyAndTheFirstKeyCreatesFolderAndFile) {
    Select(1);
    ClickSection(Section::MyNotes);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(ReadOnly());
    EXPECT_FALSE(fs::exists(dir / "media")) << "showing the notes writes nothing";

    Type(QStringLiteral("x"));
    // Even a single character without Enter is saved with a trailing CRLF.
    EXPECT_EQ(Notes(1), "x\r\n");
}

// Deleting every character leaves an empty notes file in place rather than removing it.
TEST_F(GameDetailsPanelTest, DeletingAllTheNotesLeavesAnEmptyFile) {
    Select(1);
    ClickSection(Section::MyNotes);
    Type(QStringLiteral("ab"));
    QTest::keyClick(panel->memo_text, Qt::Key_Backspace);
    QTest::keyClick(panel->memo_text, Qt::Key_Backspace);
    ASSERT_TRUE(fs::exists(NotesFile(1)));
    EXPECT_EQ(fs::file_size(NotesFile(1)), 0u);
}

// With no game ever selected, My Notes has no file to belong to, so it stays read-only and typing
// changes nothing.
TEST_F(GameDetailsPanelTest, WithNoGameEverSelectedTheNotesAreEmptyAndReadOnly) {
    ClickSection(Section::MyNotes);
    ExpectMarked(Section::MyNotes);
    EXPECT_TRUE(ReadOnly());
    Type(QStringLiteral("x"));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(fs::exists(dir / "media"));
}

TEST_F(GameDetailsPanelTest, ShowingTheSectionsNeverWritesNotes) {
    dir.Write("media/xbox/notes/" + test::MakeId(1) + ".txt", "First\r\nSecond\r\n");
    // The file is dated an hour back, so any rewrite would show as a changed time even if it wrote
    // the same content.
    const auto written = fs::last_write_time(NotesFile(1)) - std::chrono::hours(1);
    fs::last_write_time(NotesFile(1), written);

    Select(1);
    ClickSection(Section::MyNotes);
    EXPECT_EQ(Shown(), QStringLiteral("First\nSecond"));
    ClickSection(Section::Instructions);
    ClickSection(Section::MyNotes);
    Select(2);
    ClickSection(Section::MyNotes);
    Select(1);
    ClickSection(Section::MyNotes);
    panel->ShowNoSelection();

    EXPECT_EQ(Notes(1), "First\r\nSecond\r\n");
    EXPECT_EQ(fs::last_write_time(NotesFile(1)), written);
    // Exactly one entry in the folder means no notes file was made for game 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(NotesFolder()), fs::directory_iterator()), 1);
}

TEST_F(GameDetailsPanelTest, TypedNotesComeBackLineForLineAfterARestart) {
    Select(1);
    ClickSection(Section::MyNotes);
    Type(QStringLiteral("First line"));
    QTest::keyClick(panel->memo_text, Qt::Key_Return);
    Type(QStringLiteral("Zweite Zeile, größer"));
    EXPECT_EQ(Notes(1), "First line\r\nZweite Zeile, größer\r\n");

    // Restarting proves the notes come back from the file on disk rather than from memory.
    Restart();
    Select(1);
    ClickSection(Section::MyNotes);
    EXPECT_EQ(Shown(), QStringLiteral("First line\nZweite Zeile, größer"));
}

TEST_F(GameDetailsPanelTest, TheHeaderSectionsShareItsWidth) {
    struct Case {
        int width;
        std::array<int, 3> sections;
    };
    // The width is split in three, with the remainder going to the middle section. 328 = 3 × 109 +
    // 1 gives 109, 110, 109, and 329 = 3 × 109 + 2 gives 109, 111, 109.
    for (const Case& c : {Case{328, {109, 110, 109}}, Case{329, {109, 111, 109}}}) {
        panel->header_text->resize(c.width, panel->header_text->height());
        for (int section = 0; section < 3; ++section)
            EXPECT_EQ(panel->header_text->sectionSize(section), c.sections[static_cast<std::size_t>(section)])
                << "width " << c.width << ", section " << section;
    }
}

// ShowNoSelection clears the title and text and returns to Description. CurrentAllGamesId and the
// flag boxes keep the last game.
TEST_F(GameDetailsPanelTest, NoSelectedRowClearsTheTextButKeepsTheGameAndItsFlags) {
    Select(1, kAllFlags);
    ClickSection(Section::MyNotes);
    panel->ShowNoSelection();
    EXPECT_EQ(panel->lbl_header_title->text(), QStringLiteral("  Title: n/a"));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(ReadOnly());
    ExpectMarked(Section::Description);
    EXPECT_EQ(main->CurrentAllGamesId, test::MakeId(1));
    EXPECT_TRUE(Box("e02")->isChecked());
    EXPECT_EQ(boxArt->count(), 1);

    // Selecting the game again shows it again, rather than leaving the panel without a title.
    Select(1, kAllFlags);
    EXPECT_EQ(panel->lbl_header_title->text(), QStringLiteral("  Title: Game 1"));
    EXPECT_EQ(Shown(), QStringLiteral("Description of game 1\nSecond line"));
    // After a cleared selection, the same game counts as newly shown and asks for its box art
    // again.
    EXPECT_EQ(boxArt->count(), 2);
}

TEST_F(GameDetailsPanelTest, ARowWithoutKeyChangesNothing) {
    Select(1, kAllFlags);
    // A row with an empty key is ignored entirely: the title, the current id and the box art count
    // all stay as they were.
    panel->ShowRow(QStringLiteral("Game 2"), "");
    EXPECT_EQ(panel->lbl_header_title->text(), QStringLiteral("  Title: Game 1"));
    EXPECT_EQ(main->CurrentAllGamesId, test::MakeId(1));
    EXPECT_EQ(boxArt->count(), 1);
}

TEST_F(GameDetailsPanelTest, AFlagStringOfAnotherLengthLeavesTheBoxesAsTheyWere) {
    Select(1, kAllFlags);
    // These strings have 21, 23 and 0 digits instead of 22. The title changes, but every box keeps
    // game 1's checked and bold state.
    for (const std::string_view flags : {"|1111111|000000|0000|000|0", "|1111111|000000|0000|000|000", ""}) {
        Select(2, flags);
        EXPECT_EQ(panel->lbl_header_title->text(), QStringLiteral("  Title: Game 2"));
        for (const GameField* flag : FlagFieldsInWritingOrder()) {
            EXPECT_TRUE(Box(flag->code)->isChecked()) << flag->code;
            EXPECT_TRUE(Box(flag->code)->font().bold()) << flag->code;
        }
        // Going back to game 1 with all flags set makes each case start from all boxes checked.
        Select(1, kAllFlags);
    }
}

TEST_F(GameDetailsPanelTest, AGameMissingFromTheDatabaseHasNoNotes) {
    dir.Write("media/xbox/notes/" + test::MakeId(9) + ".txt", "Left from a removed game\r\n");
    // Id 9 is not in the game list, so the description reads n/a. My Notes opens editable but
    // empty, without showing the file left on disk.
    panel->ShowRow(QStringLiteral("Gone"), test::MakeId(9) + std::string(kNoFlags));
    EXPECT_EQ(Shown(), QStringLiteral("n/a"));
    ClickSection(Section::MyNotes);
    EXPECT_FALSE(ReadOnly());
    EXPECT_TRUE(Shown().isEmpty());
    Type(QStringLiteral("x"));
    // Typing for a game missing from the database leaves the existing file untouched.
    EXPECT_EQ(Notes(9), "Left from a removed game\r\n");
}

TEST_F(GameDetailsPanelTest, NotesAreNotSavedWhenTheNotesFolderCannotBeMade) {
    // A regular file named media blocks creating the notes folder. Typing then neither throws nor
    // loses the text in the box.
    dir.Write("media", "a file where the media folder belongs");
    Select(1);
    ClickSection(Section::MyNotes);
    EXPECT_NO_THROW(Type(QStringLiteral("x")));
    EXPECT_EQ(Shown(), QStringLiteral("x"));
    EXPECT_TRUE(fs::is_regular_file(dir / "media"));
}

// Beyond a missing folder, a notes file that cannot be written is a fault for the error report,
// never notes quietly lost. The handler is called directly, as no event should carry an exception
// through Qt.
TEST_F(GameDetailsPanelTest, ANotesFileThatCannotBeWrittenIsAnError) {
    Select(1);
    ClickSection(Section::MyNotes);
    // A folder at the notes file's own path makes the write fail after the folders already exist.
    fs::create_directories(NotesFile(1));
    {
        // The blocker keeps setPlainText from calling the change handler through a signal, so the
        // test calls memo_textChange itself and sees the exception.
        const QSignalBlocker blocker(panel->memo_text);
        panel->memo_text->setPlainText(QStringLiteral("x"));
    }
    EXPECT_THROW(panel->memo_textChange(), std::runtime_error);
}

// Notes that are there but cannot be read are said so and left alone: never shown as none, nor
// with the description still in the box, which the next key would save over them.
TEST_F(GameDetailsPanelTest, NotesThatCannotBeReadAreShownReadOnlyAndNeverWritten) {
    // A folder at the file's path, with content inside, makes the notes impossible to read.
    fs::create_directories(NotesFile(1) / "in the way");
    Select(1);
    // Description is shown first, so the box holds the description text before switching. The test
    // checks that this text is replaced by the error message.
    ClickSection(Section::Description);
    EXPECT_NO_THROW(ClickSection(Section::MyNotes));
    EXPECT_TRUE(panel->memo_text->isReadOnly());
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("Your notes for this game could not be read")))
        << Shown().toStdString();
    EXPECT_TRUE(Shown().contains(QStringLiteral("is a folder"))) << Shown().toStdString();
    Type(QStringLiteral("x"));
    // After typing, the folder and its content are still in place, so nothing was written over
    // them.
    EXPECT_TRUE(fs::is_directory(NotesFile(1)));
    EXPECT_TRUE(fs::exists(NotesFile(1) / "in the way"));
}

} // namespace
} // namespace vantrel
