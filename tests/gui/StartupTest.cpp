/*
 * Drives program start-up through ProgramWindowsTest against a scripted in-memory service. Each
 * test stores settings, files and service answers, then calls Start. Start rebuilds the windows,
 * takes fresh pointers to the main, register and loading windows, and runs start-up to its end.
 * The checks read the status-bar panels as a five-character string, the loading caption, the game
 * lists and the requests the service received. Several tests call Start more than once, and each
 * call replaces the windows the pointers refer to.
 */
#include "ProgramWindowsTest.h"
#include "core/database/XmlDatabase.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/Gzip.h"
#include "gui/program/ProgramWindows.h"
#include "support/FakeTransport.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The windows of a start, with an in-memory service, and the start-up run to its end.
class StartupTest : public test::ProgramWindowsTest {
protected:
    // The default -debug makes start-up write debug.txt, which the first test reads.
    void Start(std::vector<std::string> arguments = {"-debug"}) {
        CreateWindows(std::move(arguments));
        // The pointers are taken again after every CreateWindows, because the windows of the
        // earlier start are destroyed.
        mainForm = &windows->mainForm;
        registerForm = &windows->registerForm;
        loading = &windows->loading;
        RunStartUp();
    }

    // The member's name goes to the settings file under [membership] and the password only to the
    // in-memory store, as a logged-in start finds them.
    void StoreMember(const std::string& name, const std::string& password) {
        dir.Write("Vantrel.ini", "[membership]\r\nm=" + name + "\r\n");
        passwords.passwords[name] = password;
    }

    std::string ClientCheck(const std::string& name, const std::string& password) const {
        return endpoints.ClientCheck(name, password);
    }

    // The order is register, logout, welcome, login, donate; for example, "01101" means logout,
    // welcome and donate are shown.
    std::string Visible() const {
        std::string flags;
        for (QWidget* panel : {static_cast<QWidget*>(mainForm->statusbar->btn_register),
                               static_cast<QWidget*>(mainForm->statusbar->btn_logout),
                               static_cast<QWidget*>(mainForm->statusbar->lbl_welcome),
                               static_cast<QWidget*>(mainForm->statusbar->btn_login),
                               static_cast<QWidget*>(mainForm->statusbar->btn_donate)})
            flags += panel->isVisible() ? '1' : '0';
        return flags;
    }

    // Uses the same address as the session's url, so the endpoint strings match the requests
    // exactly.
    ServiceEndpoints endpoints{"http://svc"};
    Tmain_form* mainForm = nullptr;
    Tregister_form* registerForm = nullptr;
    Tloading_form* loading = nullptr;
};

TEST_F(StartupTest, ALoggedInMemberIsUpdatedAndGreeted) {
    StoreMember("Ada", "pw");
    TGameList published;
    published.Append(test::MakeGame(1));
    // A leading "!" in the answer announces a new version, as the lbl_update check below relies
    // on.
    service.bodies[ClientCheck("Ada", "pw")] = "!1\r\n";
    // The update index is gzip-compressed; the game's m names its update, and l names the file the
    // service returns.
    service.bodies[endpoints.UpdateIndex()] = gzip::Compress(UpdateFileBuilder::BuildIndex(published).Serialize());
    service.bodies[endpoints.GetUpdate(published[0].m)] = published[0].l;
    service.bodies[endpoints.UpdateFile(published[0].l)] = UpdateFileBuilder::UpdateFileBytes(published[0]);
    // This leftover of an interrupted start must be gone afterwards, along with its folder.
    dir.Write("media/xbox/updates/left-over.xml", "from an interrupted start");

    Start();
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_FALSE(loading->isVisible());
    EXPECT_EQ(dir.Read("debug.txt"), "32\r\n");
    EXPECT_TRUE(mainForm->statusbar->lbl_update->isEnabled()) << "the \"!\" announces a new version";
    EXPECT_EQ(Visible(), "01101");
    EXPECT_EQ(mainForm->statusbar->lbl_welcome->text(), QStringLiteral(" Welcome, Ada! "));
    EXPECT_EQ(loading->lbl_caption->text(), QStringLiteral("Hello, Ada."));
    ASSERT_EQ(main->Games.Size(), 1u) << "the update ran";
    EXPECT_TRUE(std::filesystem::exists(dir / "Vantrel.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir / "media/xbox/updates"));
    EXPECT_EQ(mainForm->tab_allgames->listview_allgames->ColumnText(0), QStringLiteral("Titles - 1"));
    EXPECT_TRUE(mainForm->GLSceneViewer1->AutoRotationOn());
}

// Only "2" shows the logged-in panels; "!" lights the new-version label but, like "0" and
// unreadable text, leaves Log In offered.
TEST_F(StartupTest, AnswersDecideThePresentation) {
    struct Case {
        const char* answer;
        const char* panels;
        bool newVersion;
        const char* headline;
    };
    const Case cases[] = {
        {"2", "01100", false, "Hello, Ada."},
        {"!", "00011", true, "Enjoy!"},
        {"0", "00011", false, "Enjoy!"},
        {"garbage", "00011", false, "Enjoy!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case starts again on the same folder and service, with only the answer changed.
        StoreMember("Ada", "pw");
        service.bodies[ClientCheck("Ada", "pw")] = c.answer;
        Start();
        EXPECT_EQ(Visible(), c.panels);
        EXPECT_EQ(mainForm->statusbar->lbl_update->isEnabled(), c.newVersion);
        EXPECT_EQ(loading->lbl_caption->text(), QLatin1String(c.headline));
    }
}

// With no stored password, the version check is the only request, and its "!" still lights the
// update label.
TEST_F(StartupTest, WithoutAPasswordOnlyTheVersionIsChecked) {
    dir.Write("Vantrel.ini", "[membership]\r\nm=Ada\r\n");
    service.bodies[endpoints.VersionCheck()] = "!0";
    TGameList games;
    games.Append(test::MakeGame(1));
    games.Append(test::MakeGame(2));
    ASSERT_TRUE(XmlDatabase::Save(dir / "Vantrel.xml", games));
    // My games lists the second game's l twice around a line that matches no game; its column then
    // reads two titles.
    dir.Write("mygames.dat", games[1].l + "\r\nunknown\r\n" + games[1].l + "\r\n");

    Start();
    EXPECT_EQ(service.requests, (std::vector<std::string>{endpoints.VersionCheck()}));
    EXPECT_TRUE(mainForm->statusbar->lbl_update->isEnabled());
    EXPECT_EQ(Visible(), "00011") << "a known member without a password is offered Log In";
    EXPECT_EQ(loading->lbl_caption->text(), QStringLiteral("Enjoy!"));
    EXPECT_EQ(mainForm->tab_allgames->listview_allgames->ColumnText(0), QStringLiteral("Titles - 2"));
    EXPECT_EQ(mainForm->tab_mygames->listview_my_games->ColumnText(0), QStringLiteral("Titles - 2"));
}

// No answers are scripted, so every request fails, and the start still shows the main window with
// an empty list.
TEST_F(StartupTest, AnUnreachableServiceShowsTheLogInButton) {
    StoreMember("Ada", "pw");
    Start();
    EXPECT_EQ(Visible(), "00011");
    EXPECT_EQ(loading->lbl_caption->text(), QStringLiteral("Enjoy!"));
    EXPECT_EQ(mainForm->tab_allgames->listview_allgames->ColumnText(0), QStringLiteral("Titles - 0"));
}

TEST_F(StartupTest, ADatabaseThatCannotBeReadIsToldOnceTheMainWindowIsUp) {
    // A truncated database must lead to a single notice after the main window is shown, and the
    // file must be left untouched.
    dir.Write("Vantrel.xml", "<Vantrel ver=\"0.1\"><Game a=\"cut off");
    Start();
    ASSERT_EQ(dialogs.notices.size(), 1) << dialogs.notices.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.notices[0].startsWith(QStringLiteral("The game database could not be read: ")));
    EXPECT_TRUE(dialogs.notices[0].contains(QStringLiteral("Vantrel.xml")));
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_EQ(dir.Read("Vantrel.xml"), "<Vantrel ver=\"0.1\"><Game a=\"cut off") << "the file is kept";
}

TEST_F(StartupTest, DeveloperModeSkipsTheUpdate) {
    StoreMember("Ada", "pw");
    service.bodies[ClientCheck("Ada", "pw")] = "1";
    // In developer mode the member is still checked and logged in, but the update index is never
    // requested.
    Start({"-devmode"});
    EXPECT_EQ(Visible(), "01101");
    EXPECT_EQ(service.CountRequests(endpoints.UpdateIndex()), 0u);
}

TEST_F(StartupTest, OnlyDeveloperModeMakesTheResearchToolAndKeepsItHidden) {
    Start({"-devmode"});
    ASSERT_NE(windows->researchForm, nullptr);
    EXPECT_FALSE(windows->researchForm->isVisible());
    // A second Start without -devmode rebuilds the windows with no research window.
    Start();
    EXPECT_EQ(windows->researchForm, nullptr);
}

// Blank passwords keep Log In disabled; an unreachable service and a "0" answer each tell a notice
// and keep the form open; a "2" answer logs in, keeping the name in settings and the password in
// the store only.
TEST_F(StartupTest, LoggingInStoresTheMemberAndItsPasswordApart) {
    Start();
    registerForm->ShowLogIn();
    EXPECT_EQ(registerForm->windowTitle(), QStringLiteral("Vantrel - Log In"));
    // Language files hold the captions as the user reads them, without mnemonic marks.
    EXPECT_EQ(registerForm->lbl_member->text(), QStringLiteral("Member:"));
    EXPECT_EQ(registerForm->lbl_password->text(), QStringLiteral("Password:"));
    EXPECT_FALSE(registerForm->lbl_html->isVisible());
    EXPECT_FALSE(registerForm->btn_login->isEnabled());
    registerForm->edit_member->setText(QStringLiteral("Ada Lovelace"));
    registerForm->edit_password->setText(QStringLiteral("   "));
    EXPECT_FALSE(registerForm->btn_login->isEnabled()) << "blanks are no password";
    registerForm->edit_password->setText(QStringLiteral("p&ss word"));
    EXPECT_TRUE(registerForm->btn_login->isEnabled());

    registerForm->btn_login->click();
    EXPECT_EQ(dialogs.notices.last(),
              QStringLiteral("Oops! The Vantrel site was not reachable. Please try again a few minutes later."));
    service.bodies[endpoints.LogInCheck("Ada Lovelace", "p&ss word")] = "0";
    registerForm->btn_login->click();
    EXPECT_EQ(dialogs.notices.last(),
              QStringLiteral("Sorry, the member name and password provided does not appear to be valid."));
    EXPECT_TRUE(registerForm->isVisible());
    EXPECT_TRUE(registerForm->edit_member->isEnabled());

    service.bodies[endpoints.LogInCheck("Ada Lovelace", "p&ss word")] = "2\r\n";
    registerForm->btn_login->click();
    EXPECT_FALSE(registerForm->isVisible());
    EXPECT_EQ(main->MemberName, "Ada Lovelace");
    EXPECT_EQ(main->Settings.ReadString("membership", "m", ""), "Ada Lovelace");
    EXPECT_FALSE(main->Settings.KeyExists("membership", "p"));
    EXPECT_EQ(passwords.passwords.at("Ada Lovelace"), "p&ss word");
    EXPECT_EQ(Visible(), "01100");
    EXPECT_TRUE(registerForm->edit_member->text().isEmpty());
}

// With no keyring, the password lasts only for the run and its loss is told once, even after two
// logins; the next start knows the name but offers Log In, with a hint that disappears once a
// stored login succeeds.
TEST_F(StartupTest, WithoutAKeyringThePasswordLastsForTheRunAndTheNextStartOffersLogIn) {
    passwords.available = false;
    Start();
    service.bodies[endpoints.LogInCheck("Ada", "pw")] = "1";
    for (int attempt = 0; attempt < 2; ++attempt) {
        registerForm->ShowLogIn();
        registerForm->edit_member->setText(QStringLiteral("Ada"));
        registerForm->edit_password->setText(QStringLiteral("pw"));
        registerForm->btn_login->click();
    }
    EXPECT_EQ(main->MemberPassword, "pw");
    EXPECT_EQ(dialogs.notices.count(QString::fromStdString(main->MessageText("STR_PASSWORD_NOT_KEPT"))), 1)
        << "told once a run: " << dialogs.notices.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(passwords.passwords.empty());

    // The next start knows the member, not the password: Log In is offered, and the tooltip says why.
    Start();
    EXPECT_EQ(main->MemberName, "Ada");
    EXPECT_TRUE(main->MemberPassword.empty());
    EXPECT_EQ(Visible(), "00011");
    EXPECT_EQ(mainForm->statusbar->btn_login->toolTip().toStdString(), main->MessageText("STR_LOGIN_AGAIN_HINT"));

    // Once logged in, the reason is gone.
    passwords.available = true;
    registerForm->ShowLogIn();
    registerForm->edit_member->setText(QStringLiteral("Ada"));
    registerForm->edit_password->setText(QStringLiteral("pw"));
    registerForm->btn_login->click();
    EXPECT_TRUE(mainForm->statusbar->btn_login->toolTip().isEmpty());
    EXPECT_EQ(passwords.passwords.at("Ada"), "pw");
}

TEST_F(StartupTest, TheRegistrationLayoutOpensTheSignUpPage) {
    Start();
    // The register form's Register button opens the sign-up page built from the service address.
    Q_EMIT mainForm->statusbar->btn_register->clicked();
    registerForm->ShowRegister();
    EXPECT_EQ(registerForm->windowTitle(), QStringLiteral("Vantrel - Register"));
    EXPECT_TRUE(registerForm->lbl_html->isVisible());
    registerForm->btn_register->click();
    EXPECT_EQ(dialogs.opened, (QStringList{QStringLiteral("http://svc/profile.php?mode=register")}));
}

} // namespace
} // namespace vantrel
