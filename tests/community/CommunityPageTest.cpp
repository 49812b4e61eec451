/*
 * Drives the community page in a real web engine against a local service process. It checks the
 * automatic log-in, the session id taken from addresses or cookies, log-out, and what the address
 * box shows. Tests set auto-login pending, steer the check answer through lastAnswer and the
 * logged-in state through memberLoggedIn, then navigate and wait for documentHandled. Each handled
 * page leaves a LastFormPass record that tells how many fields were filled and whether the form
 * was clicked, submitted or failed. The service log, cut down to its log-in and log-out lines,
 * shows what reached the site. CommunityMainWindowTest covers the same log-in through the main
 * window and its status bar.
 */
#include "gui/main/CommunityPage.h"

#include "GuiDoubles.h"
#include "ServiceProcess.h"
#include "gui/main/Tmain_form.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

// Errors the program reports as unexpected during a test collect here. The fixture clears the
// list, so each test sees only its own errors.
extern std::vector<std::string> g_reportedErrors;

namespace vantrel {
namespace {

// Pages in the web engine can be slow to load, so waits allow up to 30 seconds.
constexpr int kPageTimeoutMs = 30000;
// 40 hex digits; the session id tests expect only the first 32 to be taken.
const std::string kSid40 = "0123456789abcdef0123456789abcdef01234567";
// A password that breaks a script or an address when pasted into either unescaped.
const std::string kAwkwardPassword = "q\"u'o\\te</script>&x=1 %41";

// Keeps only the log-in and log-out lines of the service log, so the checks ignore the other
// requests a page makes.
std::string LogInLines(const std::string& log) {
    std::string lines;
    std::istringstream stream(log);
    for (std::string line; std::getline(stream, line);)
        if (line.starts_with("log-in:") || line.starts_with("log-out:"))
            lines += line + "\n";
    return lines;
}

// The stand-in service's members: the demo member, and one whose password no script or address
// may see unescaped.
struct MembersFolder {
    // Each line gives a member's name and password, followed by a third field, all separated by
    // tabs.
    MembersFolder() { dir.Write("members.txt", "demo\tdemo\t1\nawkward\t" + kAwkwardPassword + "\t1\n"); }
    std::vector<std::string> ServiceArguments() const {
        return {"--root", dir.Path().string(), "--members", (dir / "members.txt").string()};
    }
    test::TempDir dir;
};

// The site's pages in a real browser, against the stand-in service.
class CommunityPageTest : public ::testing::Test {
protected:
    CommunityPageTest() {
        page.resize(811, 485);
        // The lambda reads memberLoggedIn on every call, so a test can change the logged-in state
        // between navigations.
        page.SetMemberLoggedIn([this] { return memberLoggedIn; });
        main.MemberName = "demo";
        main.MemberPassword = "demo";
        g_reportedErrors.clear();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(service.Port()); }

    void Connect(const std::string& base) {
        // The check answer is read from lastAnswer whenever the page asks, so a test sets it
        // before showing the page.
        page.SetService(ServiceEndpoints(base), [this] { return lastAnswer; });
    }

    // Shows the page, which opens the site the first time, and waits until the page is handled.
    void ShowFirstTime() {
        // The spy is created before show, so a documentHandled sent during show is not missed.
        QSignalSpy handled(&page, &CommunityPage::documentHandled);
        page.show();
        ASSERT_TRUE(handled.wait(kPageTimeoutMs));
    }

    // Types an address and presses Enter, as the user does.
    void Visit(const std::string& address) {
        QSignalSpy handled(&page, &CommunityPage::documentHandled);
        page.edit_community_url->setText(QString::fromStdString(address));
        // Calls the Enter handler directly, so the address is reached the same way as when the
        // user types it.
        page.edit_community_urlKeyPress();
        ASSERT_TRUE(handled.wait(kPageTimeoutMs)) << address;
    }

    // After a submit the browser goes on to the page the form leads to.
    void WaitForNextPage() {
        QSignalSpy handled(&page, &CommunityPage::documentHandled);
        ASSERT_TRUE(handled.wait(kPageTimeoutMs));
    }

    // Shows the page without opening the site, then connects it: the next navigation is the test's.
    void ShowUnconnected() {
        page.show();
        Connect(Base());
    }

    // Returns the username and password field values joined with '|': "demo|demo" when both are
    // filled, "|" when both are empty.
    QString FieldValues() {
        QString values;
        bool done = false;
        // runJavaScript answers asynchronously; qWaitFor runs the event loop until the callback
        // sets done.
        page.web->page()->runJavaScript(
            QStringLiteral("Array.from(document.querySelectorAll('input[name=username],input[name=password]'))"
                           ".map(function (e) { return e.value; }).join('|')"),
            [&](const QVariant& result) {
                values = result.toString();
                done = true;
            });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kPageTimeoutMs));
        return values;
    }

    // The members are declared in the order they need each other: members before service, which
    // reads its arguments from it, and main before page, which keeps a reference to main.
    MembersFolder members;
    test::ServiceProcess service{members.ServiceArguments()};
    test::TempDir home;
    Tmain main{home.Path(), {}};
    CommunityPage page{main, nullptr};
    std::string lastAnswer;
    bool memberLoggedIn = false;
};

TEST_F(CommunityPageTest, TheFirstShowLogsInOnlyAfterAnAcceptedCheck) {
    struct Case {
        std::string answer;
        std::string firstRequest;
    };
    // Answer "1" makes the first request go to the log-in address. "0" and an empty answer open
    // the home page instead.
    for (const Case& test : {Case{"1", "GET /login.php 302"}, Case{"0", "GET / 200"}, Case{"", "GET / 200"}}) {
        SCOPED_TRACE(test.answer);
        // Each case has its own service and Tmain, so the log and the session id start out empty.
        test::ServiceProcess site{members.ServiceArguments()};
        Tmain fresh{home.Path(), {}};
        fresh.MemberName = "demo";
        fresh.MemberPassword = "demo";
        CommunityPage community{fresh, nullptr};
        community.SetMemberLoggedIn([] { return true; });
        const std::string answer = test.answer;
        community.SetService(ServiceEndpoints("http://127.0.0.1:" + std::to_string(site.Port())),
                             [answer] { return answer; });
        QSignalSpy handled(&community, &CommunityPage::documentHandled);
        community.show();
        ASSERT_TRUE(handled.wait(kPageTimeoutMs));
        const std::string log = site.Log();
        const size_t first = log.find("GET ");
        ASSERT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.substr(first, test.firstRequest.size()), test.firstRequest) << log;
        if (test.answer == "1") {
            EXPECT_EQ(LogInLines(log), "log-in: form=- username=demo accepted\n");
            // The site sends the member on to its home page with the session in the address.
            EXPECT_TRUE(std::regex_match(fresh.SessionId, std::regex("[0-9a-f]{32}"))) << fresh.SessionId;
            // The session id taken from the address is the one stored in Tmain.
            EXPECT_NE(community.web->url().toString().toStdString().find("sid=" + fresh.SessionId), std::string::npos);
        }
        // A second show opens nothing more.
        community.hide();
        community.show();
        // No documentHandled within 500 ms shows that the second show loaded nothing.
        EXPECT_FALSE(handled.wait(500));
    }
}

TEST_F(CommunityPageTest, ALogInPageIsSubmittedOnceAndFilledAfterwards) {
    // With the answer "0", show logs nothing in, so the pending auto-login is what submits the
    // home page's form.
    page.SetAutoLoginPending(true);
    lastAnswer = "0";
    Connect(Base());
    ShowFirstTime();
    // Both fields are filled and the button clicked. The pending flag is then cleared, so the next
    // log-in form is only filled.
    EXPECT_EQ(page.LastFormPass()->filled, 2);
    EXPECT_TRUE(page.LastFormPass()->clicked);
    EXPECT_FALSE(page.AutoLoginPending());
    WaitForNextPage();
    EXPECT_EQ(LogInLines(service.Log()), "log-in: form=- username=demo accepted\n");

    // The log-in form again: filled, not sent.
    Visit(Base() + "/login.php");
    EXPECT_EQ(page.LastFormPass()->filled, 2);
    EXPECT_FALSE(page.LastFormPass()->submitted);
    EXPECT_EQ(FieldValues(), QStringLiteral("demo|demo"));
    // The wait gives a stray submit time to reach the service before the log is read.
    QTest::qWait(300);
    EXPECT_EQ(LogInLines(service.Log()), "log-in: form=- username=demo accepted\n");
}

TEST_F(CommunityPageTest, TheFieldsCountOverTheWholePage) {
    struct Case {
        std::string path;
        int filled;
        bool submitted;
        std::string received;
    };
    // split.php spreads the two fields over two forms; only the second form is sent, and the
    // service refuses it. three.php has three fields and plain.php none, and neither is submitted.
    const Case cases[] = {
        {"/test/split.php", 2, true, "log-in: form=second username=- refused\n"},
        {"/test/three.php", 3, false, ""},
        {"/test/plain.php", 0, false, ""},
    };
    ShowUnconnected();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        page.SetAutoLoginPending(true);
        // The log as it was before the visit, so each case checks only the lines it adds.
        const std::string before = LogInLines(service.Log());
        Visit(Base() + test.path);
        ASSERT_TRUE(page.LastFormPass().has_value());
        EXPECT_EQ(page.LastFormPass()->filled, test.filled);
        EXPECT_EQ(page.LastFormPass()->submitted, test.submitted);
        if (test.submitted)
            WaitForNextPage();
        else
            QTest::qWait(300);
        EXPECT_EQ(LogInLines(service.Log()), before + test.received);
    }
}

TEST_F(CommunityPageTest, ThePasswordReachesTheSiteExactlyAsStored) {
    main.MemberName = "awkward";
    main.MemberPassword = kAwkwardPassword;
    ShowUnconnected();
    page.SetAutoLoginPending(true);
    Visit(Base() + "/");
    EXPECT_TRUE(page.LastFormPass()->clicked);
    WaitForNextPage();
    // The service accepts only the exact stored password, so an accepted log-in shows that no
    // character was changed on the way.
    EXPECT_EQ(LogInLines(service.Log()), "log-in: form=- username=awkward accepted\n");
}

TEST_F(CommunityPageTest, TheProgramsOwnNavigationSubmitsNothing) {
    ShowUnconnected();
    page.SetAutoLoginPending(true);
    QSignalSpy handled(&page, &CommunityPage::documentHandled);
    // OpenPage is the program's own navigation. It fills the fields but submits nothing and leaves
    // the pending flag set.
    page.OpenPage(QUrl(QString::fromStdString(Base() + "/")));
    ASSERT_TRUE(handled.wait(kPageTimeoutMs));
    EXPECT_EQ(page.LastFormPass()->filled, 2);
    EXPECT_FALSE(page.LastFormPass()->submitted);
    EXPECT_TRUE(page.AutoLoginPending());
    // Community Home is the user's again.
    page.btn_community_homeClick();
    ASSERT_TRUE(handled.wait(kPageTimeoutMs));
    EXPECT_TRUE(page.LastFormPass()->clicked);
}

TEST_F(CommunityPageTest, APageOfAnotherHostIsNeverFilled) {
    std::vector<std::string> arguments = members.ServiceArguments();
    arguments.insert(arguments.end(), {"--host", "127.0.0.2"});
    test::ServiceProcess other{arguments};
    ShowUnconnected();
    page.SetAutoLoginPending(true);
    // The service's host in the path or the query of another host's address changes nothing.
    Visit("http://127.0.0.2:" + std::to_string(other.Port()) + "/?next=http://127.0.0.1/");
    EXPECT_FALSE(page.LastFormPass().has_value());
    EXPECT_EQ(FieldValues(), QStringLiteral("|"));
    EXPECT_TRUE(page.AutoLoginPending());
    EXPECT_TRUE(page.panel_cover->isHidden());
    EXPECT_EQ(LogInLines(other.Log()), "");
}

TEST_F(CommunityPageTest, TheSessionIdComesFromTheAddressElseTheCookie) {
    const std::string cookieId = "ffffffffffffffffffffffffffffffff";
    ShowUnconnected();
    memberLoggedIn = true;
    // With a member logged in, the first 32 characters of a 40-digit sid in the address become the
    // session id.
    Visit(Base() + "/test/plain.php?sid=" + kSid40);
    EXPECT_EQ(main.SessionId, kSid40.substr(0, 32));

    Visit(Base() + "/test/cookie.php?value=" + cookieId);
    EXPECT_EQ(main.SessionId, cookieId);

    main.SessionId = "kept";
    // A 31-character sid is not taken, so the cookie set by the previous visit supplies the id
    // instead.
    Visit(Base() + "/test/plain.php?sid=" + kSid40.substr(0, 31));
    EXPECT_EQ(main.SessionId, cookieId);

    // A short id in the cookie too: the old one stays.
    Visit(Base() + "/test/cookie.php?value=" + cookieId.substr(0, 31));
    // The reset to "kept" comes after the short-cookie visit, so the check below sees only the
    // effect of the next visit.
    main.SessionId = "kept";
    Visit(Base() + "/test/plain.php?sid=" + kSid40.substr(0, 31));
    EXPECT_EQ(main.SessionId, "kept");

    // Without a logged-in member nothing is taken.
    memberLoggedIn = false;
    Visit(Base() + "/test/plain.php?sid=" + kSid40);
    EXPECT_EQ(main.SessionId, "kept");
}

TEST_F(CommunityPageTest, LogOutEndsTheSessionNamedInTheAddressOrTheCookie) {
    struct Case {
        bool caught;
        std::string received;
    };
    for (const Case& test :
         {Case{true, "log-out: by address, session ended\n"}, Case{false, "log-out: by cookie, session ended\n"}}) {
        SCOPED_TRACE(test.caught);
        Tmain fresh{home.Path(), {}};
        fresh.MemberName = "demo";
        fresh.MemberPassword = "demo";
        CommunityPage community{fresh, nullptr};
        community.SetMemberLoggedIn([] { return true; });
        // Answer "1" logs the member in on show, which gives the page a 32-digit session id.
        community.SetService(ServiceEndpoints(Base()), [] { return std::string("1"); });
        QSignalSpy handled(&community, &CommunityPage::documentHandled);
        community.show();
        ASSERT_TRUE(handled.wait(kPageTimeoutMs));
        ASSERT_EQ(fresh.SessionId.size(), 32u);
        const std::string caught = fresh.SessionId;
        if (!test.caught)
            fresh.SessionId.clear();
        const std::string before = LogInLines(service.Log());
        community.LogOut();
        EXPECT_EQ(community.edit_community_url->text().toStdString(),
                  Base() + "/login.php?logout=true&sid=" + (test.caught ? caught : ""));
        // LogOut marks its navigation as the program's, so the home page it leads to is filled but
        // not submitted.
        EXPECT_EQ(community.Tag(), CommunityPage::Navigator::Program);
        ASSERT_TRUE(handled.wait(kPageTimeoutMs));
        EXPECT_EQ(LogInLines(service.Log()), before + test.received);
        // The site's home page is a visitor's again; the program's own navigation submits nothing.
        EXPECT_EQ(community.LastFormPass()->filled, 2);
        EXPECT_FALSE(community.LastFormPass()->submitted);
    }
}

TEST_F(CommunityPageTest, AnUnreachableSiteKeepsTheCoverAndFreesTheAddressBox) {
    EXPECT_TRUE(page.edit_community_url->isReadOnly());
    EXPECT_EQ(page.edit_community_url->text(), QStringLiteral(" Loading..."));
    // Nothing answers at this address, so the first load fails.
    Connect("http://127.0.0.1:9");
    ShowFirstTime();
    // After a failed load the cover stays up, but the address box becomes editable and shows the
    // address that was tried, and the home button is enabled, so the user can go somewhere else.
    EXPECT_FALSE(page.panel_cover->isHidden());
    EXPECT_FALSE(page.edit_community_url->isReadOnly());
    EXPECT_EQ(page.edit_community_url->text(), QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_TRUE(page.btn_community_home->isEnabled());

    // The first page that loads lifts it for good.
    Visit(Base() + "/test/plain.php");
    EXPECT_TRUE(page.panel_cover->isHidden());
    // A failed load after a successful one does not bring the cover back.
    Visit("http://127.0.0.1:9/");
    EXPECT_TRUE(page.panel_cover->isHidden());
}

TEST_F(CommunityPageTest, AnElementThatCannotBeFilledEndsTheHandlingSilently) {
    ShowUnconnected();
    memberLoggedIn = true;
    page.SetAutoLoginPending(true);
    // The page has a sid and a logged-in member, yet the failed fill stops the handling before the
    // session id is taken, the pending flag is cleared or the cover is lifted, and no error is
    // reported.
    Visit(Base() + "/test/broken.php?part=element&sid=" + kSid40);
    ASSERT_TRUE(page.LastFormPass().has_value());
    EXPECT_TRUE(page.LastFormPass()->failed);
    EXPECT_TRUE(page.AutoLoginPending());
    EXPECT_TRUE(main.SessionId.empty());
    EXPECT_FALSE(page.panel_cover->isHidden());
    EXPECT_TRUE(g_reportedErrors.empty());
}

TEST_F(CommunityPageTest, AnUnreadableDocumentIsReportedAsAnUnexpectedError) {
    ShowUnconnected();
    Visit(Base() + "/test/broken.php?part=document&password=hidden");
    EXPECT_FALSE(page.LastFormPass().has_value());
    ASSERT_EQ(g_reportedErrors.size(), 1u);
    EXPECT_NE(g_reportedErrors[0].find("could not be read"), std::string::npos);
    // The password value carried in the address must not appear in the reported text.
    EXPECT_EQ(g_reportedErrors[0].find("hidden"), std::string::npos) << g_reportedErrors[0];
}

TEST_F(CommunityPageTest, ThePasswordNeverShowsInTheAddressBox) {
    QStringList shown;
    QObject::connect(page.edit_community_url, &QLineEdit::textChanged,
                     [&shown](const QString& text) { shown << text; });
    // The service refuses this password and shows its form at an address that carries the
    // password, as the next check confirms.
    main.MemberPassword = "wrong-Secret";
    lastAnswer = "1";
    Connect(Base());
    ShowFirstTime();
    // The site refused the password and showed its form at the log-in address.
    EXPECT_NE(page.web->url().toString().indexOf(QStringLiteral("wrong-Secret")), -1);
    ASSERT_FALSE(shown.isEmpty());
    // The address box shows that same address with the password replaced by asterisks.
    EXPECT_EQ(shown.last().toStdString(), Base() + "/login.php?login=&username=demo&password=********&autologin=ON");
    // Every text the box showed is checked, not only the last one, because an intermediate text is
    // seen on screen too.
    for (const QString& text : shown)
        EXPECT_EQ(text.indexOf(QStringLiteral("Secret")), -1) << text.toStdString();
}

// The main window's parts of the log-in: an accepted check opens the site and logs in there, and
// the status bar's buttons.
class CommunityMainWindowTest : public ::testing::Test {
protected:
    CommunityMainWindowTest() {
        // The check always answers "1", so a log-in through the main window is accepted.
        form.tab_community->SetService(ServiceEndpoints("http://127.0.0.1:" + std::to_string(service.Port())),
                                       [] { return std::string("1"); });
        main.MemberName = "demo";
        main.MemberPassword = "demo";
    }

    // Declaration order matters: service comes after members, language after main because it uses
    // main's Settings, and form last because it takes all of them.
    MembersFolder members;
    test::ServiceProcess service{members.ServiceArguments()};
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::MemoryPasswordStore passwords;
    Tmain main{dir.Path(), {}};
    TKeelLanguage language{dir.Path(), main.Settings};
    Tmain_form form{main, language, dialogs, passwords};
};

TEST_F(CommunityMainWindowTest, AnAcceptedLogInSubmitsTheSitesFormOnCommunityHome) {
    // Another tab is made current first, so the switch to the community tab can be seen.
    form.tabs->setCurrentWidget(form.tab_allgames);
    QSignalSpy handled(form.tab_community, &CommunityPage::documentHandled);
    form.ShowLoggedIn(false);
    EXPECT_EQ(form.tabs->currentWidget(), form.tab_community);
    // The first documentHandled is the home page, whose form gets clicked; the second is the page
    // the submit leads to.
    ASSERT_TRUE(handled.wait(kPageTimeoutMs));
    EXPECT_TRUE(form.tab_community->LastFormPass()->clicked);
    ASSERT_TRUE(handled.wait(kPageTimeoutMs));
    // Home, then the log-in it submitted: never the first-show log-in address.
    EXPECT_EQ(LogInLines(service.Log()), "log-in: form=- username=demo accepted\n");
    // find and rfind agree only when the log-in address was requested once, by the submit.
    EXPECT_EQ(service.Log().find("GET /login.php 302"), service.Log().rfind("GET /login.php 302"));
    EXPECT_EQ(main.SessionId.size(), 32u);
    EXPECT_FALSE(form.statusbar->btn_logout->isHidden());

    QSignalSpy loggedOut(form.tab_community, &CommunityPage::documentHandled);
    QTest::mouseClick(form.statusbar->btn_logout, Qt::LeftButton);
    ASSERT_TRUE(loggedOut.wait(kPageTimeoutMs));
    EXPECT_NE(service.Log().find("log-out: by address, session ended"), std::string::npos);
    EXPECT_TRUE(form.statusbar->btn_logout->isHidden());
    EXPECT_TRUE(form.statusbar->lbl_welcome->isHidden());
    EXPECT_FALSE(form.statusbar->btn_login->isHidden());
    // Logging out keeps the stored name and password.
    EXPECT_EQ(main.MemberName, "demo");
    EXPECT_EQ(main.MemberPassword, "demo");
}

TEST_F(CommunityMainWindowTest, ALanguageChangeKeepsTheAddressInTheAddressBox) {
    // The language file translates the address box's text and the home button's hint.
    dir.Write("languages/deutsch.lng", "[Language]\r\nname=Deutsch\r\n[Components]\r\n"
                                       "main_form.edit_community_url.Text=\xC2\xA6Wird geladen...\r\n"
                                       "main_form.btn_community_home.Hint=Community-Startseite\r\n");
    main.MemberPassword.clear();
    QSignalSpy handled(form.tab_community, &CommunityPage::documentHandled);
    form.show();
    ASSERT_TRUE(handled.wait(kPageTimeoutMs));
    const QString address = form.tab_community->edit_community_url->text();
    ASSERT_TRUE(address.startsWith(QStringLiteral("http://127.0.0.1:"))) << address.toStdString();
    form.tab_settings->cbx_languages->setCurrentIndex(0);
    ASSERT_EQ(form.tab_settings->cbx_languages->currentText(), QStringLiteral("Deutsch"));
    // The translated hint shows that the language took effect, while the address box keeps its
    // address rather than taking the translated text.
    EXPECT_EQ(form.tab_community->btn_community_home->toolTip(), QStringLiteral("Community-Startseite"));
    EXPECT_EQ(form.tab_community->edit_community_url->text().toStdString(), address.toStdString());
}

TEST_F(CommunityMainWindowTest, DonateOpensThePaymentPageFromTheSettings) {
    // Both the payment host and the business come from the settings.
    main.Settings.Write("community", "payment_host", "https://pay.example");
    main.Settings.Write("community", "donation_business", "maker@example.org");
    form.show();
    QTest::mouseClick(form.statusbar->btn_donate, Qt::LeftButton);
    // dialogs.opened records each address handed to the desktop, and exactly one is opened.
    ASSERT_EQ(dialogs.opened.size(), 1);
    // The desktop gets "%2e" and "%2d" as "." and "-", which mean the same in an address.
    EXPECT_EQ(dialogs.opened[0].toStdString(),
              "https://pay.example/cgi-bin/webscr?cmd=_xclick&business=maker%40example.org"
              "&item_name=Vantrel%20Donation&amount=10.00&page_style=PayPal&no_shipping=0&cn=Comments&tax=0"
              "&currency_code=USD&bn=PP-DonationsBF&charset=UTF-8");
}

} // namespace
} // namespace vantrel
