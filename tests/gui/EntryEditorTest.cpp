/*
 * Drives the game entry editor and its box-art panels through the program windows of a
 * developer-mode start. The constructor writes a three-game Vantrel.xml and a three-title
 * games.dat. Start builds the windows, runs start-up and activates the main form. The tests then
 * open Tentry_form from All Games through menus, keys, double clicks, drops or direct calls.
 * Scripted dialogs supply answers, save paths and picture paths and record questions and notices.
 * The checks cover the editor's controls, the All Games rows, main->Games and the files written
 * under media/xbox.
 */
#include "ProgramWindowsTest.h"
#include "core/database/TVTLFile.h"
#include "core/database/XmlDatabase.h"
#include "core/imaging/JpegCodec.h"
#include "core/support/Gzip.h"
#include "core/workbench/DevTeamPage.h"
#include "gui/program/ProgramWindows.h"
#include "gui/workbench/RgbImageConversion.h"
#include "support/FakeTransport.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The windows of a developer-mode start on a database of three games, the start-up run to its end.
class EntryEditorTest : public test::ProgramWindowsTest {
protected:
    // The database holds Game 1 to Game 3, but games.dat lists Game 1, Game 2 and New Title. So
    // Game 3 is a database game with no title choice, and New Title is a choice with no game;
    // several tests rely on both.
    EntryEditorTest() {
        TGameList games;
        for (int seed = 1; seed <= 3; ++seed)
            games.Append(test::MakeGame(seed));
        dir.Write("Vantrel.xml", XmlDatabase::Serialize(games));
        dir.Write("games.dat", "Game 1\r\nGame 2\r\nNew Title\r\n");
    }

    // Stops before touching the windows if start-up had a fatal failure. The entry form must exist
    // in a developer-mode start, and the main form is activated so that later key clicks reach it.
    void Start() {
        CreateWindows({"-devmode"});
        RunStartUp();
        if (HasFatalFailure())
            return;
        mainForm = &windows->mainForm;
        editor = windows->entryForm.get();
        ASSERT_NE(editor, nullptr);
        mainForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainForm));
        mainForm->tabs->setCurrentWidget(mainForm->tab_allgames);
    }

    // Selects the game's All Games row and chooses "Edit Game".
    void EditGame(const std::string& title) {
        // Selects the row first, because the menu action edits the selected row; with no selection
        // it only gives a notice.
        AllGamesPage& page = *mainForm->tab_allgames;
        page.list->SelectRowAtTop(page.FindRow(title));
        page.menu_allgames_edit->trigger();
        ASSERT_TRUE(editor->isVisible());
    }

    // Finds the All Games row by title; the tests read its display columns 3 and 4.
    const GameRow& RowOf(const std::string& title) const {
        const AllGamesPage& page = *mainForm->tab_allgames;
        return page.list->Rows().Row(page.FindRow(title));
    }

    // A path inside the recent-updates folder, given to the scripted save dialog as the user's
    // choice.
    std::string Recent(const std::string& name) const { return (dir / "media/xbox/upd_xbox_recent" / name).string(); }

    Tmain_form* mainForm = nullptr;
    Tentry_form* editor = nullptr;
};

TEST_F(EntryEditorTest, F1OpensTheEditorInAddModeWithFreshIdentifiers) {
    Start();
    EXPECT_FALSE(editor->isVisible()) << "made hidden at start";
    mainForm->tab_allgames->list->setFocus();
    // In add mode the UGN must be 32 lower-case hex characters, the UPD an integer from 0 to
    // 65534, and revision 0 shows the "Data + Media" type.
    QTest::keyClick(mainForm->tab_allgames->list, Qt::Key_F1);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->btn_edit->text(), QStringLiteral("Add Game"));
    EXPECT_EQ(editor->cbx_title->currentIndex(), -1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(editor->edit_ugn->text()).hasMatch())
        << editor->edit_ugn->text().toStdString();
    bool number = false;
    const int upd = editor->edit_upd->text().toInt(&number);
    EXPECT_TRUE(number);
    EXPECT_GE(upd, 0);
    EXPECT_LT(upd, 65535);
    EXPECT_EQ(editor->edit_revision->text(), QStringLiteral("0"));
    EXPECT_EQ(editor->lbl_revisiontype->text(), QStringLiteral("Revision Type: Data + Media"));
    EXPECT_EQ(editor->cbx_title->count(), 3) << "the choices of games.dat";
    EXPECT_GT(editor->cbx_publisher->count(), 0) << "the values the database loader collected";
}

TEST_F(EntryEditorTest, ChoosingATitleSwitchesBetweenEditAndAddMode) {
    Start();
    editor->ShowForAdding();
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for a user's
    // choice. The lambda emits it so that the editor's handler runs.
    const auto choose = [this](const char* title) {
        const int index = editor->cbx_title->findText(QLatin1String(title));
        editor->cbx_title->setCurrentIndex(index);
        Q_EMIT editor->cbx_title->activated(index);
    };
    // Game 2 is in the database, so choosing it switches to edit mode and loads its stored values,
    // including the CRLF in the description and revision 2.
    choose("Game 2");
    const TGame game = test::MakeGame(2);
    EXPECT_EQ(editor->btn_edit->text(), QStringLiteral("Apply Changes"));
    EXPECT_EQ(editor->edit_ugn->text().toStdString(), game.l);
    EXPECT_EQ(editor->cbx_publisher->currentText().toStdString(), game.e);
    EXPECT_EQ(editor->Fields().description, "Description of game 2\r\nSecond line");
    EXPECT_EQ(editor->edit_revision->text(), QStringLiteral("2"));

    // New Title has no game, so the editor returns to add mode. It keeps the chosen title, empties
    // the publisher and makes a new 32-character UGN, different from Game 2's.
    choose("New Title");
    EXPECT_EQ(editor->btn_edit->text(), QStringLiteral("Add Game"));
    EXPECT_EQ(editor->cbx_title->currentText(), QStringLiteral("New Title"));
    EXPECT_TRUE(editor->cbx_publisher->currentText().isEmpty());
    EXPECT_NE(editor->edit_ugn->text().toStdString(), game.l);
    EXPECT_EQ(editor->edit_ugn->text().size(), 32);
}

TEST_F(EntryEditorTest, TheRevisionUpDownShowsItsTypeAndAStoredNonNumberLoadsAsZero) {
    Start();
    EditGame("Game 3");
    struct Case {
        int value;
        const char* type;
    };
    // Revision 3 shows "Data" and revision 4 shows "Data + Media". The edit box follows the
    // up-down value.
    for (const Case c : {Case{3, "Revision Type: Data"}, Case{4, "Revision Type: Data + Media"}}) {
        editor->updown_revision->setValue(c.value);
        EXPECT_EQ(editor->edit_revision->text(), QString::number(c.value));
        EXPECT_EQ(editor->lbl_revisiontype->text(), QLatin1String(c.type));
    }
    // Index 2 is the third game appended, Game 3. Its copy carries n = "abc", and reopening it
    // must show revision 0 with the Data + Media type.
    TGame game = test::MakeGame(3);
    game.n = "abc";
    main->Games.Replace(2, game);
    EditGame("Game 3");
    EXPECT_EQ(editor->edit_revision->text(), QStringLiteral("0"));
    EXPECT_EQ(editor->lbl_revisiontype->text(), QStringLiteral("Revision Type: Data + Media"));
}

TEST_F(EntryEditorTest, ADoubleClickEditsTheRowAndAnOpenEditorTakesTheNextOne) {
    Start();
    EXPECT_FALSE(windows->themeTestForm->isVisible()) << "made hidden, never shown";
    AllGamesPage& page = *mainForm->tab_allgames;
    page.list->SelectRowAtTop(page.FindRow("Game 2"));
    // Calls the page's double-click handler directly. It opens the editor on the selected row, as
    // Edit Game does.
    page.listview_allgamesDblClick();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edit_ugn->text().toStdString(), test::MakeId(2));
    // Editing Game 3 while the editor is open finds no title choice for it, so the editor falls
    // back to add mode with fresh identifiers.
    EditGame("Game 3");
    EXPECT_EQ(editor->cbx_title->currentIndex(), -1) << "Game 3 is no title choice";
    EXPECT_EQ(editor->btn_edit->text(), QStringLiteral("Add Game")) << "so the editor switched to add mode";
    EXPECT_NE(editor->edit_ugn->text().toStdString(), test::MakeId(3)) << "with fresh identifiers";
    EXPECT_EQ(editor->edit_ugn->text().size(), 32);
}

TEST_F(EntryEditorTest, ClosingTheMainWindowClosesTheEditingTools) {
    Start();
    editor->ShowForAdding();
    windows->gamesForm->show();
    // One no is queued for any question the close asks, so the test does not hang waiting for an
    // answer.
    dialogs.answers = {false};
    mainForm->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(windows->gamesForm->isVisible());
}

TEST_F(EntryEditorTest, EditGameWithoutASelectionSaysSo) {
    Start();
    // Nothing is selected after start-up, so the action only gives a notice and leaves the editor
    // hidden.
    mainForm->tab_allgames->menu_allgames_edit->trigger();
    EXPECT_EQ(dialogs.notices,
              QStringList{QStringLiteral("Oops! To edit a game you must first select one from All Games list.")});
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EntryEditorTest, ApplyingARaisedRevisionChangesTheGameTheRowAndWritesTheUpdateFiles) {
    Start();
    EditGame("Game 1");
    const TGame before = test::MakeGame(1);
    EXPECT_EQ(editor->btn_edit->text(), QStringLiteral("Apply Changes"));
    EXPECT_EQ(editor->cbx_publisher->currentText().toStdString(), before.e);
    // Only when VANTREL_SCREENSHOTS names a folder: grabs the editor at its normal size, its
    // minimum size and 900 by 900, then restores the size. processEvents lets the layout settle
    // before each grab.
    if (const char* shots = std::getenv("VANTREL_SCREENSHOTS")) {
        editor->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/entry_form.png"));
        const QSize normal = editor->size();
        editor->resize(editor->minimumSize());
        QApplication::processEvents();
        editor->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/entry_form_small.png"));
        editor->resize(900, 900);
        QApplication::processEvents();
        editor->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/entry_form_large.png"));
        editor->resize(normal);
    }

    editor->cbx_publisher->setEditText(QStringLiteral("Mended Publisher"));
    // Raising the revision above the stored one avoids the unchanged-revision question, so only
    // the save question is asked.
    editor->updown_revision->setValue(2);
    // The save dialog answers in order: first the UPD path, then the VTL index path. The single
    // yes answers the save question.
    dialogs.savePaths = {QString::fromStdString(Recent("one.upd")), QString::fromStdString(Recent("index.vtl"))};
    dialogs.answers = {true};
    editor->btn_edit->click();

    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Vantrel - Save Game UPD?: Would you like write the game "
                                                            "UPD files to your recent updates folder?")});
    EXPECT_TRUE(dialogs.notices.isEmpty()) << dialogs.notices.join(u'|').toStdString();
    const auto index = main->Games.FindByTitle("Game 1");
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(main->Games[*index].e, "Mended Publisher");
    EXPECT_EQ(main->Games[*index].n, "2");
    // f was not edited and must stay as loaded, so applying the change does not disturb untouched
    // fields.
    EXPECT_EQ(main->Games[*index].f, before.f);
    EXPECT_EQ(RowOf("Game 1").columns[3], "Mended Publisher");
    EXPECT_EQ(RowOf("Game 1").columns[4], before.f);
    // After the apply, the editor hides and All Games is current with Game 1's row still selected.
    EXPECT_TRUE(main->DatabaseModified);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(mainForm->tabs->currentWidget(), mainForm->tab_allgames);
    EXPECT_EQ(mainForm->tab_allgames->list->SelectedRow(), mainForm->tab_allgames->FindRow("Game 1"));

    // The UPD is written twice, to the chosen recent path and to upd_xbox under before.l. Each
    // copy must decompress and hold the new attribute text.
    for (const std::string& file : {Recent("one.upd"), (dir / "media/xbox/upd_xbox" / (before.l + ".upd")).string()}) {
        // dir.Read takes a path relative to the temporary folder, so the absolute path is made
        // relative first.
        const auto document = gzip::Decompress(dir.Read(std::filesystem::relative(file, dir.Path()).string()));
        ASSERT_TRUE(document.has_value()) << file;
        EXPECT_NE(document->find("e=\"Mended Publisher\""), std::string::npos) << file;
    }
    const auto indexBytes = gzip::Decompress(dir.Read("media/xbox/upd_xbox_recent/index.vtl"));
    ASSERT_TRUE(indexBytes.has_value());
    const auto parsed = TVTLFile::Parse(*indexBytes);
    ASSERT_TRUE(parsed.has_value());
    // The index lists every game. Game 1 becomes {1001, 2} after the raise, and Game 3 keeps
    // {1003, 3}.
    ASSERT_EQ(parsed->games.size(), 3U) << "every game of the database";
    EXPECT_EQ(parsed->games[0], (TVTLGame{1001, 2}));
    EXPECT_EQ(parsed->games[2], (TVTLGame{1003, 3}));
}

TEST_F(EntryEditorTest, TheSameRevisionAsksFirstAndNoChangesNothing) {
    Start();
    EditGame("Game 1");
    editor->cbx_publisher->setEditText(QStringLiteral("Mended Publisher"));
    // The revision is left as loaded, so the editor asks before going on. Answering no must leave
    // the game, its row, the modified flag and the folders untouched, and keep the editor open
    // with the edit still in place.
    dialogs.answers = {false};
    editor->btn_edit->click();
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Vantrel - Save Game UPD?: You have made changes without "
                                                            "updating the Revision Number. Are you sure you want to "
                                                            "proceed?")});
    EXPECT_EQ(main->Games[0].e, test::MakeGame(1).e);
    EXPECT_EQ(RowOf("Game 1").columns[3], test::MakeGame(1).e);
    EXPECT_TRUE(dialogs.saveRequests.isEmpty());
    EXPECT_FALSE(main->DatabaseModified);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->cbx_publisher->currentText(), QStringLiteral("Mended Publisher"));
    EXPECT_FALSE(std::filesystem::exists(dir / "media/xbox/upd_xbox"));
}

TEST_F(EntryEditorTest, AddingAGameAppendsItsRowAndCountsIt) {
    Start();
    editor->ShowForAdding();
    const int index = editor->cbx_title->findText(QStringLiteral("New Title"));
    editor->cbx_title->setCurrentIndex(index);
    // Emitted by hand, as in the title test, so that the handler switches to add mode for New
    // Title.
    Q_EMIT editor->cbx_title->activated(index);
    editor->cbx_publisher->setEditText(QStringLiteral("Fresh"));
    // The first flag box is stored as "1" in a01 of the new game.
    editor->flagBoxes[0]->setChecked(true);
    const std::string id = editor->edit_ugn->text().toStdString();
    // One no answers any question the add path asks.
    dialogs.answers = {false};
    editor->btn_edit->click();

    // The new game is appended last, at index 3, with the UGN the editor showed. The column 0
    // header counts four titles.
    ASSERT_EQ(main->Games.Size(), 4U);
    EXPECT_EQ(main->Games[3].a, "New Title");
    EXPECT_EQ(main->Games[3].l, id);
    EXPECT_EQ(main->Games[3].a01, "1");
    EXPECT_EQ(RowOf("New Title").columns[3], "Fresh");
    EXPECT_EQ(mainForm->tab_allgames->list->ColumnText(0), QStringLiteral("Titles - 4"));
    EXPECT_TRUE(dialogs.saveRequests.isEmpty()) << "the save dialogs belong to the edit path";
}

TEST_F(EntryEditorTest, ADroppedPictureBecomesBothThumbnailsAndTheirCopies) {
    Start();
    EditGame("Game 2");
    // A 200 by 280 picture, twice the 100 by 140 thumbnail size, filled red so the stored copies
    // can be checked by colour.
    QImage picture(200, 280, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    for (BoxArtPicturePanel* panel : {editor->boxart_front, editor->boxart_back}) {
        // Each panel gets its own mime data and a drag-enter before the drop, since a drop is only
        // delivered after an accepted enter.
        QMimeData data;
        data.setImageData(picture);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &drop);
        EXPECT_TRUE(panel->PictureShown());
        EXPECT_FALSE(panel->btn_boxart_clear->isEnabled()) << "a drop leaves Clear as it was";
        EXPECT_TRUE(panel->State().changed);
    }
    // Raised from Game 2's revision 2, so no unchanged-revision question is asked.
    editor->updown_revision->setValue(4);
    // The last question must be the box-art one, answered by the queued yes.
    dialogs.answers = {false, true};
    editor->btn_edit->click();
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("Vantrel - Save Box Art Confirmation: Save your changes to the box art?"));

    const std::string id = test::MakeId(2);
    // Each side is saved to the main thumbnails folder and the recent one, scaled to 100 by 140.
    // The centre pixel (50, 70) keeps a red channel above 150.
    for (const char* side : {"front", "back"}) {
        for (const std::string folder : {"media/xbox/thumbnails/", "media/xbox/upd_xbox_recent/thumbnails/"}) {
            const auto stored = JpegCodec::Load(dir / (folder + side + "/" + id + ".jpg"));
            ASSERT_TRUE(stored.has_value()) << folder << side;
            EXPECT_EQ(stored->width, 100);
            EXPECT_EQ(stored->height, 140);
            EXPECT_GT(stored->At(50, 70)[0], 150) << "the dropped red";
        }
    }
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

class BoxArtPanelTest : public EntryEditorTest {
protected:
    // A picture file of the size and colour under the name.
    std::string WritePicture(const std::string& name, int width, int height) {
        // Sets the second channel of every 3-byte pixel to 200. BMP names are saved through
        // QImage, all others as JPEG at quality 90.
        RgbImage picture(width, height);
        for (std::size_t i = 0; i < picture.pixels.size(); i += 3)
            picture.pixels[i + 1] = 200;
        const auto path = dir / name;
        if (name.ends_with(".bmp") || name.ends_with(".BMP"))
            EXPECT_TRUE(RgbImageConversion::ToQImage(picture).save(QString::fromStdString(path.string()), "BMP"));
        else
            EXPECT_TRUE(JpegCodec::Save(path, picture, 90).has_value());
        return path.string();
    }
};

TEST_F(BoxArtPanelTest, BrowsingTakesJpegAndBitmapFilesAtThumbnailSize) {
    Start();
    EditGame("Game 1");
    struct Case {
        std::string name;
        int width;
        int height;
        bool taken;
    };
    // .jpg in either case and .BMP are taken at any size and shown at 100 by 140. .jpeg and .png
    // are refused.
    const std::vector<Case> cases = {
        {"exact.jpg", 100, 140, true}, {"large.JPG", 200, 280, true},   {"wide.jpg", 300, 100, true},
        {"wide.BMP", 300, 100, true},  {"other.jpeg", 200, 280, false}, {"other.png", 200, 280, false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty panel with Clear disabled and no change, so a refused
        // file cannot pass on the previous case's picture.
        editor->boxart_front->EmptyPicture();
        editor->boxart_front->btn_boxart_clear->setEnabled(false);
        editor->boxart_front->State().changed = false;
        dialogs.picturePaths = {QString::fromStdString(WritePicture(c.name, c.width, c.height))};
        editor->boxart_front->btn_browse->click();
        const RgbImage& shown = editor->boxart_front->State().picture;
        EXPECT_EQ(editor->boxart_front->PictureShown(), c.taken) << c.name;
        EXPECT_EQ(editor->boxart_front->btn_boxart_clear->isEnabled(), c.taken) << c.name;
        EXPECT_EQ(editor->boxart_front->State().changed, c.taken) << c.name;
        if (c.taken) {
            EXPECT_EQ(shown.width, 100) << c.name;
            EXPECT_EQ(shown.height, 140) << c.name;
            EXPECT_GT(shown.At(50, 70)[1], 150) << c.name;
        }
    }
    // A refused extension gives no notice.
    EXPECT_TRUE(dialogs.notices.isEmpty());
}

TEST_F(BoxArtPanelTest, AnEmptyFileIsReportedAndKeepsThePicture) {
    Start();
    EditGame("Game 1");
    // The first browse loads a good picture. The second gets an empty file, which gives one notice
    // and leaves the first picture shown.
    dialogs.picturePaths = {QString::fromStdString(WritePicture("good.jpg", 100, 140)),
                            QString::fromStdString(dir.Write("empty.jpg", "").string())};
    editor->boxart_back->btn_browse->click();
    editor->boxart_back->btn_browse->click();
    EXPECT_EQ(dialogs.notices, QStringList{QStringLiteral("Sorry, the selected image did not load properly")});
    EXPECT_TRUE(editor->boxart_back->PictureShown());
    EXPECT_EQ(editor->boxart_back->State().picture.width, 100);
}

TEST_F(BoxArtPanelTest, ClearNamesAStoredThumbnailAndDeletesIt) {
    const std::string id = test::MakeId(1);
    RgbImage stored(100, 140);
    std::filesystem::create_directories(dir / "media/xbox/thumbnails/front");
    // Written before Start so that opening Game 1 loads this stored front thumbnail.
    ASSERT_TRUE(JpegCodec::Save(dir / ("media/xbox/thumbnails/front/" + id + ".jpg"), stored, 80).has_value());
    Start();
    EditGame("Game 1");
    EXPECT_TRUE(editor->boxart_front->PictureShown()) << "the stored thumbnail";
    EXPECT_FALSE(editor->boxart_back->PictureShown()) << "no stored back thumbnail";

    // The first Clear is answered no, so the file stays. The question ends with CRLF and the path
    // of the file to be deleted.
    dialogs.answers = {false};
    editor->boxart_front->btn_boxart_clear->click();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].startsWith(QStringLiteral(
        "Vantrel - Delete Box Art Confirmation: Are you sure you want clear this box art thumbnail? The following "
        "file will be deleted:\r\n")));
    EXPECT_TRUE(std::filesystem::exists(dir / ("media/xbox/thumbnails/front/" + id + ".jpg")));

    dialogs.answers = {true};
    editor->boxart_front->btn_boxart_clear->click();
    EXPECT_FALSE(std::filesystem::exists(dir / ("media/xbox/thumbnails/front/" + id + ".jpg")));
    EXPECT_FALSE(editor->boxart_front->PictureShown());
    EXPECT_FALSE(editor->boxart_front->btn_boxart_clear->isEnabled());

    // Saving pictures that came unchanged from their stored files asks nothing about box art.
    EditGame("Game 1");
    // Raised to 3, so the revision question is skipped. Exactly one question asked means no
    // box-art question came with the save.
    editor->updown_revision->setValue(3);
    dialogs.questions.clear();
    dialogs.answers = {false};
    editor->btn_edit->click();
    EXPECT_EQ(dialogs.questions.size(), 1) << dialogs.questions.join(u'|').toStdString();
}

TEST_F(EntryEditorTest, F1InTheEditorOpensTheTeamPageOnlyWithTheTeamCodeAndATitle) {
    // The ini gives the team section's r and s values; s is the address the request must carry.
    dir.Write("Vantrel.ini", "[devteam]\r\nr=team-code\r\ns=http://127.0.0.1:9/team\r\n");
    Start();
    EditGame("Game 1");
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor)) << "keys reach the active window only";
    editor->memo_description->setFocus();
    QSignalSpy requested(editor, &Tentry_form::devTeamPageRequested);
    ::unsetenv(DevTeamPage::kCodeVariable);
    QTest::keyClick(editor->memo_description, Qt::Key_F1);
    EXPECT_EQ(requested.count(), 0) << "without the team code";

    ::setenv(DevTeamPage::kCodeVariable, "team-code", 1);
    // With no title chosen, F1 emits nothing even though the team code is set.
    editor->cbx_title->setCurrentIndex(-1);
    QTest::keyClick(editor->memo_description, Qt::Key_F1);
    EXPECT_EQ(requested.count(), 0) << "without a title";

    EditGame("Game 1");
    QTest::keyClick(editor->memo_description, Qt::Key_F1);
    ::unsetenv(DevTeamPage::kCodeVariable);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested[0][0].toUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/team")));
    // The request also brings the Community tab forward, tagged as opened by the program.
    EXPECT_EQ(mainForm->tabs->currentWidget(), mainForm->tab_community);
    EXPECT_EQ(mainForm->tab_community->Tag(), CommunityPage::Navigator::Program);
}

TEST_F(EntryEditorTest, ALinkDroppedOnTheTitleIsResearchedUnderThatTitle) {
    Start();
    EditGame("Game 1");
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("http://reviews.example/game.html"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A drag-enter must be accepted before the title box receives the drop.
    QApplication::sendEvent(editor->cbx_title, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QSignalSpy finished(windows->researchForm.get(), &Tresearch_form::researchFinished);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->cbx_title, &drop);
    EXPECT_TRUE(windows->researchForm->isVisible());
    EXPECT_EQ(windows->researchForm->edit_url->text(), QStringLiteral("http://reviews.example/game.html"));
    // The research fetch runs asynchronously. The test waits up to ten seconds for it to finish,
    // then expects the notice that the address could not be retrieved.
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(dialogs.notices.last(),
              QStringLiteral("Damn! The URL provided (http://reviews.example/game.html) was not retrievable."));
}

TEST_F(EntryEditorTest, AppliedResearchFillsTheValueBoxesAndTicksTheFlags) {
    Start();
    EditGame("Game 1");
    const QString publisherBefore = editor->valueBoxes[3]->currentText();
    // Eight value lines fill valueBoxes 0 to 7. Each line is trimmed, so " 11/05/2004 " shows
    // without its spaces, and the blank line leaves the publisher box as it was.
    QStringList lines = {QStringLiteral(" 11/05/2004 "), QStringLiteral("USA"),         QStringLiteral("Racing"),
                         QStringLiteral("   "),          QStringLiteral("Lantern Bay"), QStringLiteral("8.4"),
                         QStringLiteral("1-4"),          QStringLiteral("Everyone")};
    // The flags: "=1" anywhere or "1" alone ticks, anything else clears.
    const QStringList flags = {QStringLiteral("a01=1"),  QStringLiteral("a02=0"), QStringLiteral(" 1 "),
                               QStringLiteral("a04=10"), QStringLiteral("0"),     QStringLiteral("")};
    // Flags beyond the six listed get "x=0" and are cleared, the last flag among them.
    for (int flag = 0; flag < static_cast<int>(kFlagFieldCount); ++flag)
        lines << (flag < flags.size() ? flags[flag] : QStringLiteral("x=0"));
    // Every box is ticked first, so each cleared flag shows that the research result cleared it.
    for (QCheckBox* box : editor->flagBoxes)
        box->setChecked(true);
    Q_EMIT windows->researchForm->resultsApplied(lines, QString(), QString());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->valueBoxes[0]->currentText(), QStringLiteral("11/05/2004"));
    EXPECT_EQ(editor->valueBoxes[3]->currentText(), publisherBefore) << "a blank line leaves its box alone";
    EXPECT_EQ(editor->valueBoxes[4]->currentText(), QStringLiteral("Lantern Bay"));
    EXPECT_EQ(editor->valueBoxes[7]->currentText(), QStringLiteral("Everyone"));
    const bool ticked[] = {true, false, true, true, false, false};
    // "a01=1", " 1 " and "a04=10", which holds "=1", tick their boxes; "a02=0", "0" and the empty
    // line clear theirs.
    for (int flag = 0; flag < static_cast<int>(std::size(ticked)); ++flag)
        EXPECT_EQ(editor->flagBoxes[flag]->isChecked(), ticked[flag]) << flags[flag].toStdString();
    EXPECT_FALSE(editor->flagBoxes[kFlagFieldCount - 1]->isChecked());
}

} // namespace
} // namespace vantrel
