/*
 * Starts the service with two members and version 0.6.0, then drives its community pages over
 * HTTP: home, log-in and log-out at /login.php, what's-new, sign-up and unknown paths. A log-in
 * answers with a redirect to /?sid= carrying a 32-hex-digit session id that is also set as the sid
 * cookie. The tests check that either carrier keeps a session logged in, that log-out ends it, and
 * that failed log-ins make none. Pages are judged by fixed text such as the log-in form and the
 * "Welcome back," greeting.
 */
#include "ServiceProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <regex>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr char kLogInForm[] = "<form action=\"/login.php\" method=\"get\">";
constexpr char kDemoLogIn[] = "/login.php?login=&username=demo&password=demo&autologin=ON";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ServiceCommunityTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp / "root");
        // The second member's name holds HTML tags, for the test that names are shown as text.
        const fs::path members = temp.Write("members.txt", "demo\tdemo\t1\n<b>Ann</b>\tann\t2\n");
        service = std::make_unique<test::ServiceProcess>(std::vector<std::string>{
            "--root", (temp / "root").string(), "--members", members.string(), "--version", "0.6.0"});
    }

    httplib::Result Get(const std::string& path, const std::string& cookie = {}) {
        httplib::Headers headers;
        // The Cookie header is sent only when a cookie is given.
        if (!cookie.empty())
            headers.emplace("Cookie", cookie);
        return service->Client().Get(path, headers);
    }

    // Logs in and returns the session id, checking that the address and the cookie carry it.
    std::string LogIn(const std::string& address) {
        const auto result = Get(address);
        // On failure returns text in parentheses instead of an id, so the caller's check for 32
        // characters fails and prints why.
        if (!result)
            return "(no answer)";
        EXPECT_EQ(result->status, 302) << address;
        std::smatch match;
        const std::string location = result->get_header_value("Location");
        // regex_match needs the whole Location to match, so anything after the id also fails.
        if (!std::regex_match(location, match, std::regex("/\\?sid=([0-9a-f]{32})")))
            return "(location " + location + ")";
        const std::string id = match[1];
        // The cookie starts with "sid=<id>;", so attributes may follow.
        EXPECT_TRUE(result->get_header_value("Set-Cookie").starts_with("sid=" + id + ";"))
            << result->get_header_value("Set-Cookie");
        return id;
    }

    std::string Page(const std::string& path, const std::string& cookie = {}) {
        const auto result = Get(path, cookie);
        return result ? result->body : "(no answer)";
    }

    // The greeting must be there and the form absent, so a page showing both counts as logged out.
    bool LoggedIn(const std::string& page) { return Contains(page, "Welcome back,") && !Contains(page, kLogInForm); }

    test::TempDir temp;
    std::unique_ptr<test::ServiceProcess> service;
};

TEST_F(ServiceCommunityTest, HomeHoldsTheLogInFormForVisitors) {
    const auto result = Get("/");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8");
    for (const char* part : {kLogInForm, "name=\"username\"", "name=\"password\"", "<input type=\"submit\""})
        EXPECT_TRUE(Contains(result->body, part)) << part;
    // A well-formed id that was never issued logs nobody in.
    EXPECT_FALSE(LoggedIn(Page("/?sid=" + std::string(32, 'a'))));
}

TEST_F(ServiceCommunityTest, LogInAndOutWithTheSessionInAddressAndCookie) {
    // Both ways of submitting the form: with autologin and with login=Log+In.
    for (const char* address : {kDemoLogIn, "/login.php?username=demo&password=demo&login=Log+In"}) {
        const std::string id = LogIn(address);
        ASSERT_EQ(id.size(), 32U) << address << ": " << id;

        const std::string home = Page("/?sid=" + id);
        EXPECT_TRUE(LoggedIn(home)) << home;
        EXPECT_TRUE(Contains(home, "Welcome back, demo!")) << home;
        EXPECT_TRUE(Contains(home, "/login.php?logout=true&amp;sid=" + id)) << home;
        // The sid cookie is found among other cookies in the same header.
        EXPECT_TRUE(LoggedIn(Page("/", "theme=dark; sid=" + id)));

        const auto out = Get("/login.php?logout=true&sid=" + id);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->status, 302);
        EXPECT_EQ(out->get_header_value("Location"), "/");
        // An empty sid with Max-Age=0 tells the browser to drop the cookie.
        EXPECT_TRUE(out->get_header_value("Set-Cookie").starts_with("sid=;")) << out->get_header_value("Set-Cookie");
        EXPECT_TRUE(Contains(out->get_header_value("Set-Cookie"), "Max-Age=0"));
        EXPECT_FALSE(LoggedIn(Page("/?sid=" + id)));
        EXPECT_FALSE(LoggedIn(Page("/", "sid=" + id)));
    }
}

TEST_F(ServiceCommunityTest, LogOutWithoutAnIdEndsTheCookieSessionOnly) {
    const std::string first = LogIn(kDemoLogIn);
    const std::string second = LogIn(kDemoLogIn);
    ASSERT_NE(first, second);

    // An empty sid in the address ends only the cookie's session; the second session stays logged
    // in.
    const auto out = Get("/login.php?logout=true&sid=", "sid=" + first);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 302);
    EXPECT_FALSE(LoggedIn(Page("/?sid=" + first)));
    EXPECT_TRUE(LoggedIn(Page("/?sid=" + second)));
}

TEST_F(ServiceCommunityTest, FailedLogInShowsTheFormWithAnErrorAndNoSession) {
    for (const char* address : {"/login.php?login=&username=demo&password=wrong&autologin=ON",
                                "/login.php?login=&username=nobody&password=demo", "/login.php?username=demo"}) {
        const auto result = Get(address);
        ASSERT_TRUE(result) << address;
        EXPECT_EQ(result->status, 200) << address;
        EXPECT_TRUE(Contains(result->body, "not valid")) << address;
        EXPECT_TRUE(Contains(result->body, kLogInForm)) << address;
        EXPECT_FALSE(result->has_header("Set-Cookie")) << address;
    }
}

TEST_F(ServiceCommunityTest, TheMemberNameIsShownAsText) {
    // The username is the percent-encoded "<b>Ann</b>"; the page must show it escaped.
    const std::string id = LogIn("/login.php?login=&username=%3Cb%3EAnn%3C%2Fb%3E&password=ann");
    const std::string home = Page("/?sid=" + id);
    EXPECT_TRUE(Contains(home, "Welcome back, &lt;b&gt;Ann&lt;/b&gt;!")) << home;
    EXPECT_FALSE(Contains(home, "<b>Ann"));
}

TEST_F(ServiceCommunityTest, OtherPages) {
    const std::string whatsNew = Page("/whatsnew.php");
    EXPECT_TRUE(Contains(whatsNew, "What's new in Vantrel")) << whatsNew;
    EXPECT_TRUE(Contains(whatsNew, "<li><b>0.6.0</b>")) << whatsNew;

    // The program fills and submits any page of the site with both log-in fields; sign-up has neither.
    const std::string signUp = Page("/profile.php?mode=register");
    EXPECT_TRUE(Contains(signUp, "<form")) << signUp;
    EXPECT_FALSE(Contains(signUp, "name=\"username\"")) << signUp;
    EXPECT_FALSE(Contains(signUp, "name=\"password\"")) << signUp;
}

TEST_F(ServiceCommunityTest, UnknownPagesAreNotFound) {
    // /bugreport.php is among them because only a POST to it is served, and /profile.php only with
    // mode=register.
    for (const char* path :
         {"/nothing", "/profile.php", "/profile.php?mode=edit", "/dl/", "/bugreport.php", "/client.php/extra"}) {
        const auto result = Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8") << path;
        EXPECT_TRUE(Contains(result->body, "Page not found")) << path;
    }
}

} // namespace
} // namespace vantrel
