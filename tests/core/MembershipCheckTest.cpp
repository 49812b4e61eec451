/*
 * Checks how MembershipCheck reads the service's plain-text answers and how it builds its request
 * URLs. Line breaks and surrounding spaces are removed from an answer. A leading exclamation mark
 * flags a newer program version and is taken off, and what remains is the answer. A transport
 * failure is passed in as false and gives a result that reports the service as unreachable.
 */
#include "core/net/MembershipCheck.h"

#include "core/net/ServiceEndpoints.h"
#include "support/FakeTransport.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(MembershipCheckTest, StartupAnswersAreReadAsDocumented) {
    struct Case {
        const char* fullText;
        bool newVersion;
        const char* lastAnswer;
        bool loggedIn;
        bool donor;
    };
    // A positive number means logged in, and only 2 marks a donor. Line breaks are dropped before
    // reading, so 1 and 2 on two lines read as 12, which is logged in but not a donor. Text such
    // as yes counts as not logged in.
    const Case cases[] = {
        {"1\r\n ", false, "1", true, false},
        {"2 ", false, "2", true, true},
        {"!2 ", true, "2", true, true},
        {"!0 ", true, "0", false, false},
        {"0 ", false, "0", false, false},
        {"3 ", false, "3", true, false},
        {" \r\n!1\r\n ", true, "1", true, false},
        {"1\r\n2 ", false, "12", true, false},
        {"yes ", false, "yes", false, false},
        {" ", false, "", false, false},
        {"!", true, "", false, false},
        {"-1 ", false, "-1", false, false},
    };
    for (const Case& c : cases) {
        const auto result = MembershipCheck::InterpretStartup(true, c.fullText);
        EXPECT_TRUE(result.reached);
        EXPECT_EQ(result.newVersion, c.newVersion) << c.fullText;
        EXPECT_EQ(result.lastAnswer, c.lastAnswer) << c.fullText;
        EXPECT_EQ(result.loggedIn, c.loggedIn) << c.fullText;
        EXPECT_EQ(result.donor, c.donor) << c.fullText;
    }
    const auto unreachable = MembershipCheck::InterpretStartup(false, "");
    EXPECT_FALSE(unreachable.reached);
    EXPECT_FALSE(unreachable.loggedIn);
}

TEST(MembershipCheckTest, TheVersionCheckLooksOnlyForTheMark) {
    EXPECT_TRUE(MembershipCheck::InterpretVersionCheck(true, "!0 "));
    EXPECT_TRUE(MembershipCheck::InterpretVersionCheck(true, "\r\n! "));
    EXPECT_FALSE(MembershipCheck::InterpretVersionCheck(true, "0 "));
    // The mark counts only at the start once line breaks and spaces are dropped; after a digit it
    // is ignored.
    EXPECT_FALSE(MembershipCheck::InterpretVersionCheck(true, "1! "));
    EXPECT_FALSE(MembershipCheck::InterpretVersionCheck(false, "!"));
}

TEST(MembershipCheckTest, LogInIsAcceptedAboveZeroWithTheTwoFailureMessages) {
    EXPECT_TRUE(MembershipCheck::InterpretLogIn(true, "1 ").accepted);
    EXPECT_TRUE(MembershipCheck::InterpretLogIn(true, "2\r\n ").accepted);
    // A log-in answer keeps its mark, so !1 is refused just like zero, blanks, text and negative
    // numbers.
    for (const char* answer : {"0 ", " ", "!1 ", "abc ", "-5 "}) {
        const auto result = MembershipCheck::InterpretLogIn(true, answer);
        EXPECT_FALSE(result.accepted) << answer;
        EXPECT_EQ(result.message, "Sorry, the member name and password provided does not appear to be valid.");
    }
    // An unreachable service gets its own message, so the user can tell it apart from a wrong
    // password.
    const auto unreachable = MembershipCheck::InterpretLogIn(false, "");
    EXPECT_FALSE(unreachable.accepted);
    EXPECT_EQ(unreachable.message, "Oops! The Vantrel site was not reachable. Please try again a few minutes later.");
}

TEST(MembershipCheckTest, ChecksAskTheServiceWithEncodedValues) {
    test::FakeTransport transport;
    TKeelWebParser parser(transport);
    const ServiceEndpoints endpoints("http://svc/");
    // The UTF-8 bytes of the member name and the reserved characters of both values are
    // percent-encoded, with a space as %20.
    const std::string url = "http://svc/client.php?v=0.5.4&username=J%C3%B6rg%20%26%20Co&password=p%3Dq%26r%3Fs%23";
    transport.bodies[url] = "!2\r\n";
    const auto result = MembershipCheck::RunStartup(parser, endpoints, "J\xC3\xB6rg & Co", "p=q&r?s#");
    // Startup sends exactly one request, and it carries the version and both credentials.
    EXPECT_EQ(transport.requests, (std::vector<std::string>{url}));
    EXPECT_TRUE(result.newVersion);
    EXPECT_TRUE(result.donor);

    // A log-in sends only the credentials and a version check sends only the version, as the last
    // request shows.
    transport.bodies["http://svc/client.php?username=ann&password=pw"] = "1";
    EXPECT_TRUE(MembershipCheck::RunLogIn(parser, endpoints, "ann", "pw").accepted);
    EXPECT_FALSE(MembershipCheck::RunVersionCheck(parser, endpoints).newVersion);
    EXPECT_EQ(transport.requests.back(), "http://svc/client.php?v=0.5.4");
}

} // namespace
} // namespace vantrel
