/*
 * Starts the program windows in developer mode over a temporary folder and drives the title list
 * editor. The folder holds a database with fixture games 1 and 2 and a games.dat of five titles.
 * The tests type into edit_title, select titles and click Add, Edit and Remove, with the fixture's
 * dialogs supplying answers. They then check games.dat (kept in alphabetical order with CRLF line
 * ends), the count in the window title, the selected item, the not-yet-listed note and the entry
 * form's title combo box.
 */
#include "ProgramWindowsTest.h"
#include "core/database/XmlDatabase.h"
#include "gui/program/ProgramWindows.h"
#include "support/FakeTransport.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The title list editor among the windows of a developer-mode start; the database holds "Game 1"
// and "Game 2", the title list a few more titles.
class GameListEditorTest : public test::ProgramWindowsTest {
protected:
    GameListEditorTest() {
        TGameList games;
        for (int seed = 1; seed <= 2; ++seed)
            games.Append(test::MakeGame(seed));
        dir.Write("Vantrel.xml", XmlDatabase::Serialize(games));
        // GAME 1 differs only in case from the database's Game 1. This lets a test show that the
        // note compares titles without regard to case.
        dir.Write("games.dat", "Alpha\r\nGAME 1\r\nMech Assault\r\nMidtown\r\nZeta\r\n");
    }

    void Start() {
        CreateWindows({"-devmode"});
        RunStartUp();
        // If CreateWindows or RunStartUp failed an assertion, the form may not exist, so the test
        // stops here.
        if (HasFatalFailure())
            return;
        form = windows->gamesForm.get();
        ASSERT_NE(form, nullptr);
        form->show();
    }

    void Type(const QString& text) {
        // Clearing first makes each case start from an empty field, and keyClicks then fires the
        // editor's handlers once per key.
        form->edit_title->clear();
        QTest::keyClicks(form->edit_title, text);
    }

    QString Selected() const {
        const auto* item = form->list_games->currentItem();
        // A current item that is not selected counts as no selection, because clearSelection
        // leaves the current item set.
        return item != nullptr && item->isSelected() ? item->text() : QString();
    }

    Tgames_form* form = nullptr;
};

TEST_F(GameListEditorTest, TypingFindsTitlesAndOffersAddingNewOnes) {
    Start();
    // The count in the title is the number of titles in games.dat, here 5.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Game List Editor (5)"));
    struct Case {
        QString typed;
        bool addEnabled;
        QString selected;
    };
    // mech assault matches a listed title without regard to case, so Add stays disabled. With a
    // leading space, " Zeta" still enables Add. Blanks never enable it, and the unknown Beta does.
    const std::vector<Case> cases = {
        {QStringLiteral("mech assault"), false, QStringLiteral("Mech Assault")},
        {QStringLiteral(" Zeta"), true, QString()},
        {QStringLiteral("   "), false, QString()},
        {QStringLiteral("Beta"), true, QString()},
    };
    for (const Case& c : cases) {
        // Clearing the selection first keeps a selection left over from the previous case from
        // passing the check.
        form->list_games->clearSelection();
        Type(c.typed);
        EXPECT_EQ(form->btn_add->isEnabled(), c.addEnabled) << c.typed.toStdString();
        if (!c.selected.isEmpty()) {
            EXPECT_EQ(Selected(), c.selected) << c.typed.toStdString();
        }
    }
}

TEST_F(GameListEditorTest, AFirstLetterJumpsToItsTitlesOnce) {
    Start();
    Type(QStringLiteral("m"));
    EXPECT_EQ(Selected(), QStringLiteral("Mech Assault"));
    // A second key whose first letter is still m does not move the selection again.
    QTest::keyClicks(form->edit_title, QStringLiteral("x"));
    EXPECT_EQ(Selected(), QStringLiteral("Mech Assault")) << "the same first letter does not jump again";
}

TEST_F(GameListEditorTest, AddingWritesTheFileAndRefreshesTheEditorsChoices) {
    Start();
    // The typed title is trimmed before it is added, so " Beta " is written as Beta in its
    // alphabetical place.
    Type(QStringLiteral(" Beta "));
    form->btn_add->click();
    EXPECT_EQ(dir.Read("games.dat"), "Alpha\r\nBeta\r\nGAME 1\r\nMech Assault\r\nMidtown\r\nZeta\r\n");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Game List Editor (6)"));
    EXPECT_EQ(Selected(), QStringLiteral("Beta"));
    EXPECT_EQ(form->lbl_listed->text(), QStringLiteral("Note: Not yet listed in actual game database."));
    // The entry form's title box is refreshed with the new title.
    EXPECT_NE(windows->entryForm->cbx_title->findText(QStringLiteral("Beta")), -1);
}

TEST_F(GameListEditorTest, TheNoteMarksTitlesNoGameHasInAnyCase) {
    Start();
    // SelectTitle matches a trimmed title without regard to case. Since the database holds Game 1,
    // no note appears and Edit is enabled.
    form->SelectTitle(QStringLiteral("  game 1 "));
    EXPECT_EQ(Selected(), QStringLiteral("GAME 1"));
    EXPECT_TRUE(form->lbl_listed->text().isEmpty());
    EXPECT_TRUE(form->btn_edit->isEnabled());
    form->SelectTitle(QStringLiteral("Alpha"));
    EXPECT_EQ(form->lbl_listed->text(), QStringLiteral("Note: Not yet listed in actual game database."));
}

TEST_F(GameListEditorTest, RenamingTellsWhyNothingChangedOrRewritesTheFile) {
    Start();
    struct Case {
        std::optional<QString> answer;
        QString notice;
    };
    // A cancelled prompt and an unchanged name both report no change. A blank answer points the
    // user to Remove instead.
    const std::vector<Case> cases = {
        {std::nullopt, QStringLiteral("No changes were made.")},
        {QStringLiteral("Zeta"), QStringLiteral("No changes were made.")},
        {QStringLiteral("  "),
         QStringLiteral("Sorry, you can't edit a title in this fashion.\r\nTry using the \"Remove\" button instead.")},
    };
    for (const Case& c : cases) {
        form->SelectTitle(QStringLiteral("Zeta"));
        dialogs.notices.clear();
        dialogs.textAnswers = {c.answer};
        form->btn_edit->click();
        EXPECT_EQ(dialogs.notices, QStringList{c.notice});
    }
    const std::string unchanged = dir.Read("games.dat");
    EXPECT_EQ(unchanged, "Alpha\r\nGAME 1\r\nMech Assault\r\nMidtown\r\nZeta\r\n");

    dialogs.notices.clear();
    // The rename answer is stored untrimmed, trailing space included. The list is rewritten in
    // order with Zeta gone, and the entry form's titles follow.
    dialogs.textAnswers = {QStringLiteral("Beta ")};
    form->btn_edit->click();
    EXPECT_TRUE(dialogs.notices.isEmpty());
    EXPECT_EQ(dir.Read("games.dat"), "Alpha\r\nBeta \r\nGAME 1\r\nMech Assault\r\nMidtown\r\n");
    EXPECT_NE(windows->entryForm->cbx_title->findText(QStringLiteral("Beta ")), -1);
    EXPECT_EQ(windows->entryForm->cbx_title->findText(QStringLiteral("Zeta")), -1);
}

TEST_F(GameListEditorTest, RemovingLeavesNothingSelected) {
    Start();
    // A screenshot is saved only when VANTREL_SCREENSHOTS names a folder.
    if (const char* shots = std::getenv("VANTREL_SCREENSHOTS")) {
        form->SelectTitle(QStringLiteral("Alpha"));
        form->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/games_form.png"));
    }
    form->SelectTitle(QStringLiteral("Midtown"));
    form->btn_remove->click();
    // Only the removed line is gone; the other titles keep their order.
    EXPECT_EQ(dir.Read("games.dat"), "Alpha\r\nGAME 1\r\nMech Assault\r\nZeta\r\n");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Game List Editor (4)"));
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_FALSE(form->btn_edit->isEnabled());
    EXPECT_FALSE(form->btn_remove->isEnabled());
}

TEST_F(GameListEditorTest, TheEditorsButtonShowsTheListWithItsTitle) {
    Start();
    form->hide();
    // Choosing a title on the entry form and pressing Button1 opens the editor with that title
    // selected.
    windows->entryForm->ShowForAdding();
    const int index = windows->entryForm->cbx_title->findText(QStringLiteral("Mech Assault"));
    windows->entryForm->cbx_title->setCurrentIndex(index);
    windows->entryForm->Button1->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Selected(), QStringLiteral("Mech Assault"));
}

} // namespace
} // namespace vantrel
