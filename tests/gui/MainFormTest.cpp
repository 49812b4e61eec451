/*
 * Checks the main window's start-up and window placement, read-me and personal notes, save prompts
 * on close, language switching, status bar states, column limits and layout with translated texts.
 * Create builds a Tmain from the temporary folder and the given arguments, a TKeelLanguage over
 * its settings and a Tmain_form over both, keeping main and language in the fixture so tests can
 * inspect them; each call replaces the ones kept before. The constructor writes a short German
 * language file, so every test has a second language to choose.
 */
#include "GuiDoubles.h"
#include "gui/components/SectionHeader.h"
#include "gui/main/Tmain_form.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() { dir.Write("languages/deutsch.lng", std::string(GermanFile())); }

    // Components keys give widget captions and Messages keys give message texts, each line ended
    // by CRLF.
    static std::string_view GermanFile() {
        return "[Language]\r\nname=Deutsch\r\n[Components]\r\nmain_form.tab_allgames.Caption=Alle Spiele\r\n"
               "main_form.tab_mygames.Caption=Meine Spiele\r\nmain_form.chk_remember.Caption=Fenster merken\r\n"
               "[Messages]\r\nSTR_WELCOME=Willkommen\r\n";
    }

    std::unique_ptr<Tmain_form> Create(std::vector<std::string> arguments = {}) {
        main = std::make_unique<Tmain>(dir.Path(), std::move(arguments));
        language = std::make_unique<TKeelLanguage>(dir.Path(), main->Settings);
        return std::make_unique<Tmain_form>(*main, *language, dialogs, passwords);
    }

    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    std::unique_ptr<Tmain> main;
    std::unique_ptr<TKeelLanguage> language;
};

// A first start with no ini turns remembering on, stores fs=1 and centres the window at 80 % of
// the work area.
TEST_F(MainFormTest, AFirstStartRemembersAndCoversEightyPercentOfTheWorkArea) {
    auto form = Create({"-debug"});
    EXPECT_TRUE(form->tab_settings->chk_remember->isChecked());
    EXPECT_TRUE(form->tab_settings->chk_remember->isChecked());
    EXPECT_EQ(main->Settings.ReadString("settings", "fs", ""), "1");
    // The test display is 1280 x 1024 with no panels: 80 % of it is 1024 x 819.2, rounded to 819.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    if (work.size() == QSize(1280, 1024))
        EXPECT_EQ(form->geometry(), QRect(128, 102, 1024, 819));
    else
        ADD_FAILURE() << "the test expects the 1280 x 1024 display of scripts/test, not " << work.width() << " x "
                      << work.height();
    EXPECT_EQ(dir.Read("debug.txt"), "9\r\n") << "the default placement was used";
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel 0.5.4 - Beta"));
    EXPECT_EQ(form->tabs->currentWidget(), form->tab_community);
    EXPECT_EQ(main->MessageText("STR_TITLES"), "Titles");
}

// A valid stored placement is applied as given; while remembering, every resize is written back,
// and unchecking the box writes fs=0 at once and stops the writes.
TEST_F(MainFormTest, ARememberedPlacementIsUsedAndMovesAreWritten) {
    dir.Write("Vantrel.ini", "[settings]\r\nfs=1\r\nfx=30\r\nfy=40\r\nfw=800\r\nfh=500\r\n");
    auto form = Create({"-debug", "-devmode"});
    EXPECT_EQ(dir.Read("debug.txt"), "8\r\n");
    EXPECT_EQ(form->pos(), QPoint(30, 40));
    EXPECT_EQ(form->size(), QSize(800, 500));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel 0.5.4 - Beta - DEVELOPMENT MODE"));

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->resize(900, 600);
    // The placement is written from the resize event, so events are processed before the settings
    // are read.
    QApplication::processEvents();
    EXPECT_EQ(main->Settings.ReadInteger("settings", "fw", 0), 900);
    EXPECT_EQ(main->Settings.ReadInteger("settings", "fh", 0), 600);

    form->tab_settings->chk_remember->setChecked(false);
    EXPECT_EQ(main->Settings.ReadString("settings", "fs", ""), "0");
    form->resize(950, 650);
    QApplication::processEvents();
    EXPECT_EQ(main->Settings.ReadInteger("settings", "fw", 0), 900) << "nothing is written while not remembering";
}

// Each stored placement here is rejected and the default is used: a window at 0,0, a width of 779
// where 800 is accepted, an x far off screen, and a missing height.
TEST_F(MainFormTest, UnusableStoredPlacementsFallBackToTheDefault) {
    for (const char* stored : {"fx=0\r\nfy=0\r\nfw=800\r\nfh=500", "fx=30\r\nfy=40\r\nfw=779\r\nfh=500",
                               "fx=-5000\r\nfy=40\r\nfw=800\r\nfh=500", "fx=30\r\nfy=40\r\nfw=800"}) {
        dir.Write("Vantrel.ini", "[settings]\r\nfs=1\r\n" + std::string(stored) + "\r\n");
        auto form = Create({"-debug"});
        EXPECT_EQ(dir.Read("debug.txt"), "9\r\n") << stored;
    }
}

// While mynotes.txt is missing the memo shows readme.txt; the first key press clears it, and only
// then does the notes file exist.
TEST_F(MainFormTest, PersonalNotesFollowTheReadmeRule) {
    dir.Write("readme.txt", "Welcome to Vantrel\r\nA second line\r\n");
    auto form = Create();
    EXPECT_EQ(form->tab_mynotes->memo_mynotes->toPlainText(), QStringLiteral("Welcome to Vantrel\nA second line"));
    EXPECT_TRUE(form->tab_mynotes->ReadmeShown());
    EXPECT_FALSE(std::filesystem::exists(dir / "mynotes.txt")) << "showing the read-me writes nothing";

    form->show();
    form->tabs->setCurrentWidget(form->tab_mynotes);
    form->tab_mynotes->memo_mynotes->setFocus();
    // The X keystroke only clears the read-me; it does not appear as text.
    QTest::keyClick(form->tab_mynotes->memo_mynotes, Qt::Key_X);
    EXPECT_EQ(form->tab_mynotes->memo_mynotes->toPlainText(), QString());
    ASSERT_TRUE(std::filesystem::exists(dir / "mynotes.txt"));
    EXPECT_EQ(dir.Read("mynotes.txt"), "");
    QTest::keyClicks(form->tab_mynotes->memo_mynotes, QStringLiteral("ab"));
    QTest::keyClick(form->tab_mynotes->memo_mynotes, Qt::Key_Return);
    QTest::keyClicks(form->tab_mynotes->memo_mynotes, QStringLiteral("c"));
    // Each edit rewrites the file, ending every line with CRLF, and the read-me stays untouched.
    EXPECT_EQ(dir.Read("mynotes.txt"), "ab\r\nc\r\n");
    EXPECT_EQ(dir.Read("readme.txt"), "Welcome to Vantrel\r\nA second line\r\n");

    form.reset();
    auto again = Create();
    EXPECT_EQ(again->tab_mynotes->memo_mynotes->toPlainText(), QStringLiteral("ab\nc"));
    EXPECT_FALSE(again->tab_mynotes->ReadmeShown());
}

// Each case sets whether a database is loaded and modified and whether the session is ending,
// scripts the answers to questions, and expects a number of questions and whether Vantrel.xml gets
// written.
TEST_F(MainFormTest, ClosingAsksToSaveOnlyChangedDatabases) {
    struct Case {
        bool loaded;
        bool modified;
        bool sessionEnding;
        std::deque<bool> answers;
        int questions;
        bool saved;
    };
    // Only a loaded, modified database outside session end asks, and only a yes answer saves; an
    // ending session neither asks nor saves.
    const Case cases[] = {
        {true, true, false, {true}, 1, true}, {true, true, false, {false}, 1, false},
        {true, false, false, {}, 0, false},   {false, true, false, {}, 0, false},
        {true, true, true, {}, 0, false},
    };
    for (const Case& c : cases) {
        // The file is removed at the start of each case, so the existence check sees only that
        // case's save.
        std::filesystem::remove(dir / "Vantrel.xml");
        dialogs.questions.clear();
        dialogs.answers = c.answers;
        auto form = Create();
        main->Games.Append(test::MakeGame(1));
        main->DatabaseLoaded = c.loaded;
        main->DatabaseModified = c.modified;
        if (c.sessionEnding)
            form->SessionEnding();
        form->show();
        EXPECT_TRUE(form->close());
        EXPECT_EQ(dialogs.questions.size(), c.questions);
        if (c.questions == 1) {
            EXPECT_EQ(dialogs.questions.front(),
                      QStringLiteral("Vantrel - Save changes before exiting?: Some games have "
                                     "been added or edited. Would you like to save your "
                                     "changes?"));
        }
        EXPECT_EQ(std::filesystem::exists(dir / "Vantrel.xml"), c.saved);
    }
}

// The language list stays empty until the form is first shown; choosing an entry retranslates
// captions and the welcome text, calls the refresh callback and keeps the title set at run time.
TEST_F(MainFormTest, TheLanguageListIsFilledOnFirstShowAndAChoiceRetranslates) {
    main = nullptr;
    auto form = Create();
    main->MemberName = "Ada";
    form->statusbar->ApplyLoggedInPresentation(false);
    EXPECT_EQ(form->tab_settings->cbx_languages->count(), 0);
    form->show();
    QStringList names;
    for (int i = 0; i < form->tab_settings->cbx_languages->count(); ++i)
        names << form->tab_settings->cbx_languages->itemText(i);
    // Deutsch comes before English in the list, so index 0 picks the German file.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));
    EXPECT_EQ(form->tab_settings->cbx_languages->currentText(), QStringLiteral("English"));
    EXPECT_EQ(main->Settings.ReadString("settings", "language", ""), "english.lng") << "filling changed nothing";

    bool othersRefreshed = false;
    form->SetLanguageRefresh([&] { othersRefreshed = true; });
    form->tab_settings->cbx_languages->setCurrentIndex(0);
    EXPECT_EQ(form->tabs->tabText(1), QStringLiteral("Alle Spiele"));
    EXPECT_EQ(form->tab_settings->chk_remember->text(), QStringLiteral("Fenster merken"));
    EXPECT_EQ(form->statusbar->lbl_welcome->text(), QStringLiteral(" Willkommen, Ada! "));
    EXPECT_TRUE(othersRefreshed);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel 0.5.4 - Beta")) << "the run-time caption stays";

    // The translated page captions still show the turning case on the list pages.
    form->tabs->setCurrentWidget(form->tab_allgames);
    EXPECT_TRUE(form->GLSceneViewer1->isVisible());
    EXPECT_TRUE(form->GLSceneViewer1->AutoRotationOn());
    form->tabs->setCurrentWidget(form->tab_settings);
    EXPECT_FALSE(form->GLSceneViewer1->isVisible());
    EXPECT_FALSE(form->GLSceneViewer1->AutoRotationOn());
}

// visible reads five panels in this order: register, logout, welcome, login, donate; each
// presentation sets a different pattern.
TEST_F(MainFormTest, StatusBarPresentations) {
    auto form = Create();
    form->show();
    const auto visible = [&] {
        std::string flags;
        for (QWidget* panel :
             {static_cast<QWidget*>(form->statusbar->btn_register), static_cast<QWidget*>(form->statusbar->btn_logout),
              static_cast<QWidget*>(form->statusbar->lbl_welcome), static_cast<QWidget*>(form->statusbar->btn_login),
              static_cast<QWidget*>(form->statusbar->btn_donate)})
            flags += panel->isVisible() ? '1' : '0';
        return flags;
    };
    EXPECT_EQ(visible(), "10001");
    EXPECT_FALSE(form->statusbar->lbl_update->isEnabled());
    form->statusbar->ApplyFailedCheckPresentation();
    // After a failed check only login and donate remain.
    EXPECT_EQ(visible(), "00011");
    main->MemberName = "Bo";
    form->statusbar->ApplyLoggedInPresentation(true);
    EXPECT_EQ(visible(), "01100");
    EXPECT_EQ(form->statusbar->lbl_welcome->text(), QStringLiteral(" Welcome, Bo! "));

    // The update label is disabled until a new version is announced; activating its link opens the
    // address through the dialogs double.
    form->statusbar->AnnounceNewVersion(QStringLiteral("http://127.0.0.1:8095/whatsnew.php"));
    EXPECT_TRUE(form->statusbar->lbl_update->isEnabled());
    EXPECT_TRUE(form->statusbar->lbl_update->text().contains(QStringLiteral("New Version Available")));
    EXPECT_EQ(form->statusbar->lbl_update->toolTip(),
              QStringLiteral("A new version is now available. Click here to find out what's new!"));
    Q_EMIT form->statusbar->lbl_update->linkActivated(QStringLiteral("http://127.0.0.1:8095/whatsnew.php"));
    EXPECT_EQ(dialogs.opened, (QStringList{QStringLiteral("http://127.0.0.1:8095/whatsnew.php")}));
}

// A password found in the membership section of the ini is moved to the password store and removed
// from the ini; the next start reads it back from the store.
TEST_F(MainFormTest, APasswordInTheSettingsMovesToTheKeyring) {
    dir.Write("Vantrel.ini", "[membership]\r\nm=Ada\r\np=s3cret\r\n");
    auto form = Create();
    EXPECT_EQ(main->MemberName, "Ada");
    EXPECT_EQ(main->MemberPassword, "s3cret");
    EXPECT_EQ(passwords.passwords.at("Ada"), "s3cret");
    EXPECT_EQ(dir.Read("Vantrel.ini").find("s3cret"), std::string::npos);

    form.reset();
    auto again = Create();
    EXPECT_EQ(main->MemberPassword, "s3cret") << "read back from the keyring";
}

// A double click on the form throws only in developer mode; here /DEVMODE turns that mode on.
TEST_F(MainFormTest, TheTestCrashIsForDeveloperModeOnly) {
    auto form = Create();
    form->show();
    EXPECT_NO_THROW(QTest::mouseDClick(form.get(), Qt::LeftButton));
    auto developer = Create({"/DEVMODE"});
    developer->show();
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_THROW(QApplication::sendEvent(developer.get(), &click), std::invalid_argument);
}

// The All Games header counts titles after FillLists, My Games shows no count without a collection
// file, and a language change keeps the count.
TEST_F(MainFormTest, TheTitleHeadersCountOnlyListsThatWereFilledAndKeepTheCountAcrossALanguageChange) {
    auto form = Create();
    main->Games.Append(test::MakeGame(1));
    main->Games.Append(test::MakeGame(2));
    form->FillLists();
    EXPECT_EQ(form->tab_allgames->list->ColumnText(0), QStringLiteral("Titles - 2"));
    EXPECT_EQ(form->tab_mygames->list->ColumnText(0), QStringLiteral("Titles"))
        << "without a collection file the header has no count";

    form->show();
    form->tab_settings->cbx_languages->setCurrentIndex(0);
    EXPECT_EQ(form->tab_allgames->list->ColumnText(0), QStringLiteral("Titles - 2"));
}

// When the filter hides the selected game, the selection is cleared and the details fall back to
// the no-game texts.
TEST_F(MainFormTest, AFilterThatHidesTheSelectedGameEmptiesTheDetails) {
    auto form = Create();
    main->Games.Append(test::MakeGame(1));
    form->FillLists();
    form->show();
    form->tab_allgames->list->SelectRowAtTop(0);
    ASSERT_EQ(main->CurrentAllGamesId, main->Games[0].l);
    form->tab_allgames->filter->setText(QStringLiteral("no game is called this"));
    EXPECT_EQ(form->tab_allgames->list->SelectedRow(), -1);
    EXPECT_TRUE(form->tab_allgames->details->lbl_header_title->text().contains(QStringLiteral("n/a")));
    EXPECT_TRUE(form->tab_allgames->details->memo_text->toPlainText().isEmpty());
}

// A right click on another row selects it and updates the details before the context menu acts.
TEST_F(MainFormTest, ARightClickOnAnotherRowShowsThatGameBeforeItsMenuActs) {
    auto form = Create();
    for (int seed : {1, 2})
        main->Games.Append(test::MakeGame(seed));
    form->FillLists();
    form->show();
    form->tabs->setCurrentWidget(form->tab_allgames);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    GameListView* list = form->tab_allgames->list;
    list->SelectRowAtTop(0);
    const std::string first = main->CurrentAllGamesId;
    ASSERT_FALSE(first.empty());

    const QModelIndex other = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualRect(other).center());
    // The context menu is closed so the test can continue past the click.
    form->tab_allgames->main_menu_allgames->close();
    const std::string shownId = list->Rows().Row(list->SelectedRow()).Id();
    EXPECT_NE(shownId, first) << "the right click selected the other row";
    EXPECT_EQ(main->CurrentAllGamesId, shownId) << "the details follow the selection";
}

// Each of the nine columns clamps a shrink to its own minimum in both lists, and Titles clamps a
// grow at 10000.
TEST_F(MainFormTest, EveryListColumnKeepsItsOwnMinimumWidth) {
    auto form = Create();
    const int minimums[] = {37, 66, 51, 42, 59, 63, 44, 50, 37};
    for (GameListView* list : {form->tab_allgames->list, form->tab_mygames->list}) {
        for (int section = 0; section < 9; ++section) {
            list->header()->resizeSection(section, 5);
            EXPECT_EQ(list->header()->sectionSize(section), minimums[section]) << "section " << section;
        }
        list->header()->resizeSection(0, 20000);
        EXPECT_EQ(list->header()->sectionSize(0), 10000);
    }
}

// A longer German file replaces the fixture's one; after switching, placeholders and detail labels
// use its message texts, and at the minimum window size the longer captions are not cut.
TEST_F(MainFormTest, TranslatedTextsFitAndRunTimeTextsFollowTheLanguage) {
    dir.Write("languages/deutsch.lng", "[Language]\r\nname=Deutsch\r\n[Components]\r\n"
                                       "main_form.chk_a03.Caption=Inhalte zum Herunterladen und noch viel mehr\r\n"
                                       "main_form.btn_register.Caption=Kostenlos registrieren!\r\n"
                                       "[Messages]\r\nSTR_DETAILS_TITLE=Titel:\r\nSTR_DETAILS_NO_GAME=k. A.\r\n"
                                       "STR_FILTER_HINT=Filtern (Strg+F)\r\n");
    auto form = Create();
    main->Games.Append(test::MakeGame(1));
    form->FillLists();
    form->show();
    form->tab_settings->cbx_languages->setCurrentIndex(0);
    ASSERT_EQ(form->tab_settings->cbx_languages->currentText(), QStringLiteral("Deutsch"));
    EXPECT_EQ(form->tab_allgames->filter->placeholderText(), QStringLiteral("Filtern (Strg+F)"));
    EXPECT_EQ(form->tab_mygames->filter->placeholderText(), QStringLiteral("Filtern (Strg+F)"));
    // With no game selected the title label joins STR_DETAILS_TITLE and STR_DETAILS_NO_GAME.
    EXPECT_EQ(form->tab_allgames->details->lbl_header_title->text(), QStringLiteral("  Titel: k. A."));
    form->tab_allgames->listview_allgames->SelectRowAtTop(0);
    EXPECT_TRUE(form->tab_allgames->details->lbl_header_title->text().startsWith(QStringLiteral("  Titel: ")))
        << form->tab_allgames->details->lbl_header_title->text().toStdString();
    auto* flag = form->findChild<QCheckBox*>(QStringLiteral("chk_a03"));
    ASSERT_NE(flag, nullptr);
    form->tabs->setCurrentWidget(form->tab_allgames);
    form->resize(form->minimumSize());
    QApplication::processEvents();
    EXPECT_GE(flag->width(), flag->sizeHint().width()) << "the longer caption is not cut";
    QApplication::processEvents();
    QPushButton* reg = form->statusbar->btn_register;
    EXPECT_GE(reg->width(), reg->sizeHint().width()) << "the status-bar button grows with its text";
}

// A language stored in the ini before start is applied while the form is built, and the details
// flags, header section and status bar buttons must still fit at wide, minimum and forced small
// sizes.
TEST_F(MainFormTest, ALanguageChosenBeforeTheStartFitsTheDetailsAndTheStatusBar) {
    dir.Write("languages/deutsch.lng", "[Language]\r\nname=Deutsch\r\n[Components]\r\n"
                                       "main_form.chk_a03.Caption=Inhalte zum Herunterladen\r\n"
                                       "main_form.header_text.Sections.Item[0].Text=Beschreibungsabschnitt\r\n"
                                       "main_form.btn_register.Caption=Kostenlos registrieren!\r\n");
    dir.Write("Vantrel.ini", "[settings]\r\nlanguage=deutsch.lng\r\n");
    auto form = Create();
    GameDetailsPanel* details = form->tab_allgames->details;
    ASSERT_EQ(details->header_text->SectionText(0), QStringLiteral("Beschreibungsabschnitt"));
    form->tabs->setCurrentWidget(form->tab_allgames);
    form->resize(1280, 1000);
    form->show();
    QApplication::processEvents();
    // The flags panel sits two levels below a scroll area; that scroll area's viewport must be
    // wide enough to show every flag.
    auto* flags = qobject_cast<QScrollArea*>(details->panel_flags->parentWidget()->parentWidget());
    ASSERT_NE(flags, nullptr);
    EXPECT_GE(flags->viewport()->width(), details->panel_flags->sizeHint().width())
        << "a wide window shows every flag without scrolling";

    form->resize(form->minimumSize());
    QApplication::processEvents();
    QFont bold = details->header_text->font();
    bold.setBold(true);
    // The section is measured against its caption in bold, so the caption fits even when drawn
    // bold.
    EXPECT_GT(details->header_text->sectionSize(0),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("Beschreibungsabschnitt")))
        << "the marked section shows its caption whole";

    // As on a small screen at twice the scale, where the minimum size gives way to the screen: narrower
    // than the buttons and the empty update panel's design width together.
    form->setMinimumSize(560, 400);
    form->resize(560, 400);
    QApplication::processEvents();
    QPushButton* reg = form->statusbar->btn_register;
    EXPECT_GE(reg->width(), reg->sizeHint().width()) << "the empty update panel leaves the buttons their room";
}

} // namespace
} // namespace vantrel
