/*
 * Checks how the result of a bug-report post becomes the message shown to the user. A success
 * turns the service's answer text into thanks, each transport failure gets its own reason, and a
 * guard lets only the first result of a request through.
 */
#include "core/bugreport/BugReportOutcome.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Fills a table with the built-in English texts so the expected sentences can be written out
// literally.
MessageTable EnglishMessages() {
    MessageTable messages;
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        messages.Add(name, text);
    return messages;
}

TEST(BugReportOutcomeTest, TheServicesAnswerGivesTheThankYou) {
    const MessageTable messages = EnglishMessages();
    // Only an answer of exactly @, or an empty one, gives the bare thanks. Otherwise the first
    // byte's unsigned value is appended, so "@\r\n" gives 64 and \xE9 gives 233, not a negative
    // number.
    const struct {
        const char* answer;
        const char* text;
    } cases[] = {
        {"@", "Thank you for your assistance!"},
        {"@\r\n", "Thank you for your assistance! (Code: 64)"},
        {"A", "Thank you for your assistance! (Code: 65)"},
        {"\xE9!", "Thank you for your assistance! (Code: 233)"},
        {"", "Thank you for your assistance!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BugReportOutcome::Message({std::nullopt, 200, c.answer}, messages), c.text) << c.answer;
}

TEST(BugReportOutcomeTest, EachFailureKindNamesItsReason) {
    using Failure = CurlTransport::PostFailure;
    const MessageTable messages = EnglishMessages();
    const std::pair<Failure, const char*> cases[] = {
        {Failure::NoRoute, "the Vantrel site could not be reached"},
        {Failure::Aborted, "the transfer was aborted"},
        {Failure::ConnectionLost, "the connection was lost"},
        {Failure::Technical, "of technical difficulties"},
        {Failure::HttpError, "of an error"},
        {Failure::Interrupted, "of an interruption"},
    };
    for (const auto& [failure, reason] : cases)
        EXPECT_EQ(BugReportOutcome::FailureText(failure, messages),
                  std::string("Your report will not be sent because ") + reason + ". Thanks for trying!");
}

// Report returns text only once; every later result gives nullopt, even a successful one.
TEST(BugReportOutcomeTest, OnlyTheFirstOutcomeOfARequestIsShown) {
    const MessageTable messages = EnglishMessages();
    BugReportOutcome outcome;
    EXPECT_FALSE(outcome.Reported());
    const auto first = outcome.Report({CurlTransport::PostFailure::NoRoute, 0, ""}, messages);
    ASSERT_TRUE(first.has_value());
    EXPECT_NE(first->find("could not be reached"), std::string::npos);
    EXPECT_TRUE(outcome.Reported());
    EXPECT_EQ(outcome.Report({CurlTransport::PostFailure::Technical, 0, ""}, messages), std::nullopt);
    EXPECT_EQ(outcome.Report({std::nullopt, 200, "@"}, messages), std::nullopt);
}

} // namespace
} // namespace vantrel
