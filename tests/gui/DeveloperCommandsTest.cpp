/*
 * Tests the main window's developer function keys F1 to F5. Each test builds a Tmain on a
 * temporary folder, with a language, scripted dialogs, an in-memory password store and a
 * Tmain_form over them, adds two generated games and then presses keys at the focused filter box.
 * Without -devmode no key may emit an editor request, ask a question or write a file. With it, F1
 * and F2 emit requests and let the key through, F3 and F4 write compressed files only after a yes,
 * and F5 checks the upd_xbox folder against the loaded games.
 */
#include "GuiDoubles.h"
#include "core/database/TVTLFile.h"
#include "core/support/Gzip.h"
#include "gui/main/Tmain_form.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Members are destroyed in reverse order, so the form goes before the language, program, stores
// and temporary folder it refers to, and the folder outlives everything that writes into it.
class DeveloperCommandsTest : public ::testing::Test {
protected:
    // Builds the window here rather than in the constructor so that each test chooses its
    // command-line arguments. Tmain_form takes the program, language, dialogs and password store,
    // so those must exist first. Games for seeds 1 and 2 are appended after the form is built.
    void Create(std::vector<std::string> arguments) {
        main = std::make_unique<Tmain>(dir.Path(), std::move(arguments));
        language = std::make_unique<TKeelLanguage>(dir.Path(), main->Settings);
        form = std::make_unique<Tmain_form>(*main, *language, dialogs, passwords);
        for (int seed = 1; seed <= 2; ++seed)
            main->Games.Append(test::MakeGame(seed));
        form->show();
        // Key clicks only reach an active window, so the helper waits until the window manager has
        // activated it.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // A focused control, so that the test also proves the key still reaches it.
        form->tab_allgames->filter->setFocus();
        // The commands are tested with All Games as the current tab, the page whose filter box
        // holds the focus.
        form->tabs->setCurrentWidget(form->tab_allgames);
    }

    // Sends the key to whatever widget holds the focus, normally the filter box, so the key takes
    // the same path a real key press would.
    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    std::unique_ptr<Tmain> main;
    std::unique_ptr<TKeelLanguage> language;
    std::unique_ptr<Tmain_form> form;
};

TEST_F(DeveloperCommandsTest, FunctionKeysDoNothingOutsideDeveloperMode) {
    Create({});
    QSignalSpy entry(form->developerCommands, &DeveloperCommands::entryEditorRequested);
    QSignalSpy list(form->developerCommands, &DeveloperCommands::gameListEditorRequested);
    // Three yes answers are queued so that any question a key asked would be answered and its file
    // written. That makes the checks below prove that nothing was asked.
    dialogs.answers = {true, true, true};
    for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        Press(key);
    EXPECT_EQ(entry.count(), 0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir / "updates.vtl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "media/xbox/upd_xbox"));
}

TEST_F(DeveloperCommandsTest, F1AndF2AskForTheEditorsOnceEachWithoutTakingTheKey) {
    Create({"-devmode"});
    QSignalSpy entry(form->developerCommands, &DeveloperCommands::entryEditorRequested);
    QSignalSpy list(form->developerCommands, &DeveloperCommands::gameListEditorRequested);
    Press(Qt::Key_F1);
    // F2 is sent with Shift held and still counts, so the modifier does not stop the request.
    QTest::keyClick(form->tab_allgames->filter, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(entry.count(), 1);
    EXPECT_EQ(list.count(), 1);

    // The focused control still gets the key after the window saw it.
    QTest::keyClicks(form->tab_allgames->filter, QStringLiteral("ab"));
    Press(Qt::Key_F1);
    EXPECT_EQ(form->tab_allgames->filter->text(), QStringLiteral("ab"));
    // A second F1 emits again, making the count 2, so the request is not limited to the first
    // press.
    EXPECT_EQ(entry.count(), 2);
}

TEST_F(DeveloperCommandsTest, F3AndF4WriteTheCompressedFilesOnlyAfterYes) {
    Create({"-devmode"});
    // Both questions are answered no, so nothing is written. The questions come back as title, ":
    // ", message, with F3's UPD question before F4's VTL question.
    dialogs.answers = {false, false};
    Press(Qt::Key_F3);
    Press(Qt::Key_F4);
    EXPECT_EQ(dialogs.questions, QStringList({QStringLiteral("Vantrel - Save Game UPDs?: Would you like write game "
                                                             "UPD files to disk?"),
                                              QStringLiteral("Vantrel - Save VTL File?: Would you like save the VTL "
                                                             "file to disk?")}));
    EXPECT_FALSE(std::filesystem::exists(dir / "media/xbox/upd_xbox"));
    EXPECT_FALSE(std::filesystem::exists(dir / "updates.vtl"));

    dialogs.answers = {true, true};
    Press(Qt::Key_F3);
    Press(Qt::Key_F4);
    // The one "Done." notice comes from F3, since F4 adds none when it succeeds.
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("Done.")}) << "F4 tells nothing when it succeeds";
    for (int seed = 1; seed <= 2; ++seed) {
        // Each game gets its own gzip file named after test::MakeId(seed), and its text must hold
        // that game's e value.
        const auto document = gzip::Decompress(dir.Read("media/xbox/upd_xbox/" + test::MakeId(seed) + ".upd"));
        ASSERT_TRUE(document.has_value());
        EXPECT_NE(document->find(test::MakeGame(seed).e), std::string::npos);
    }
    // The index is a gzip-compressed VTL document. Its second entry, seed 2, carries update number
    // 1002 and revision 2.
    const auto index = gzip::Decompress(dir.Read("updates.vtl"));
    ASSERT_TRUE(index.has_value());
    const auto parsed = TVTLFile::Parse(*index);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->games.size(), 2U);
    EXPECT_EQ(parsed->games[1].updateNumber, 1002);
    EXPECT_EQ(parsed->games[1].revision, 2);
}

TEST_F(DeveloperCommandsTest, F5ListsTheValidUpdateFilesAndNamesTheOthers) {
    Create({"-devmode"});
    const std::string known = test::MakeId(2);
    const std::string unknown = test::MakeId(99);
    // Dropping the first character makes a name that fails the UGN check.
    const std::string shortId = known.substr(1);
    struct Case {
        std::string name;
        QString notice;
    };
    // readme.txt has no .upd extension and is passed over silently. The short name and the unknown
    // id each raise a notice. The upper-case .UPD copy of the known id raises no notice and adds
    // no second line to the helper file.
    const std::vector<Case> cases = {
        {"readme.txt", {}},
        {shortId + ".upd",
         QStringLiteral("Not good. The following is not a valid UGN: ") + QString::fromStdString(shortId)},
        {known + ".UPD", {}},
        {unknown + ".upd", QStringLiteral("Crap! The following UGN has no match in the currently loaded database: ") +
                               QString::fromStdString(unknown)},
        {known + ".upd", {}},
    };
    for (const Case& file : cases)
        dir.Write("media/xbox/upd_xbox/" + file.name, "x");

    dialogs.answers = {true};
    Press(Qt::Key_F5);
    for (const Case& file : cases) {
        if (!file.notice.isEmpty()) {
            EXPECT_TRUE(dialogs.notices.contains(file.notice)) << file.name;
        }
    }
    // Three notices in all: the two complaints plus the closing count.
    EXPECT_EQ(dialogs.notices.size(), 3);
    EXPECT_EQ(dialogs.notices.last(), QStringLiteral("UGN/UPDs Saved: 1"));
    // The helper file holds one CRLF-ended line per counted file: the id, a tab, then the game's
    // update number.
    EXPECT_EQ(dir.Read("update_helper.txt"), known + "\t1002\r\n");
}

// With no upd_xbox folder, F5 gives a single notice and writes no helper file.
TEST_F(DeveloperCommandsTest, F5WithoutTheUpdateFolderSaysSo) {
    Create({"-devmode"});
    dialogs.answers = {true};
    Press(Qt::Key_F5);
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("D'oh! The \"upd_xbox\" folder does not exist.")});
    EXPECT_FALSE(std::filesystem::exists(dir / "update_helper.txt"));
}

} // namespace
} // namespace vantrel
