/*
 * Pins the bug-report upload: the boundary made from a timestamp string, the content type and body
 * compared against stored files, the user agent, the query address and the CRLF endings of the
 * report text.
 */
#include "core/bugreport/BugReportRequest.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(BugReportRequestTest, TheUploadIsByteForByteWhatTheServiceExpects) {
    // The boundary depends only on the text passed in, which lets the stored files hold a fixed
    // value.
    const std::string boundary = BugReportRequest::Boundary("2026-12-13 10:05:00");
    EXPECT_EQ(boundary, "---HTTP-DATA-BOUNDARY-0-MjAyNi0xMi0xMyAxMDowNTowMA==---");
    EXPECT_EQ(BugReportRequest::ContentType(boundary), test::ReadTestData("bugreport/content-type.txt"));
    const std::string report =
        BugReportRequest::ReportText("Vantrel 0.5.4 - unexpected error\r\nException class: std::invalid_argument\r\n",
                                     "I double-clicked the window.\nThen it happened.");
    EXPECT_EQ(BugReportRequest::Body(boundary, report), test::ReadTestData("bugreport/body.txt"));
    EXPECT_EQ(BugReportRequest::UserAgent(), "Vantrel 0.5.4");
}

TEST(BugReportRequestTest, TheAddressNamesTheMemberTheClassAndTheVersion) {
    const ServiceEndpoints endpoints("http://svc");
    // An empty member gives the fixed name Unregisted. Spaces are dropped from the class, and an
    // empty or blank class becomes Unknown. Everything else is percent-encoded byte by byte, as
    // %C3%B6 shows.
    const struct {
        const char* member;
        const char* errorClass;
        const char* address;
    } cases[] = {
        {"Ada", "std::invalid_argument", "http://svc/bugreport.php?m=Ada&t=std%3A%3Ainvalid_argument&v=0.5.4"},
        {"", "EAccessViolation", "http://svc/bugreport.php?m=Unregisted&t=EAccessViolation&v=0.5.4"},
        {"Ada", "unknown exception kind", "http://svc/bugreport.php?m=Ada&t=unknownexceptionkind&v=0.5.4"},
        {"Ada", "", "http://svc/bugreport.php?m=Ada&t=Unknown&v=0.5.4"},
        {"Ada", "   ", "http://svc/bugreport.php?m=Ada&t=Unknown&v=0.5.4"},
        {"J\xC3\xB6rg & Co", "X", "http://svc/bugreport.php?m=J%C3%B6rg%20%26%20Co&t=X&v=0.5.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BugReportRequest::Address(endpoints, c.member, c.errorClass), c.address) << c.member << c.errorClass;
}

TEST(BugReportRequestTest, EveryLineOfTheReportEndsInCrLf) {
    // A lone \n or \r becomes CRLF, and the first text gets a CRLF ending followed by one empty
    // line before the second, so two empty texts give \r\n\r\n.
    EXPECT_EQ(BugReportRequest::ReportText("a\nb\r\nc", "d\re"), "a\r\nb\r\nc\r\n\r\nd\r\ne");
    EXPECT_EQ(BugReportRequest::ReportText("", ""), "\r\n\r\n");
}

} // namespace
} // namespace vantrel
