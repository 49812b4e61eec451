/*
 * Starts the service process on a temporary root, with or without a reports folder, and posts
 * multipart bug reports to /bugreport.php through its HTTP client. The tests read the stored
 * report-N.txt files directly to check the header fields taken from the query, each part's name,
 * file name, type and byte count, the numbering, and which requests are refused with which status.
 * An accepted report is answered with the body "@".
 */
#include "ServiceProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The m, t and v query fields show up in the stored report as "m:", "t:" and "v:" lines.
constexpr char kReportAddress[] = "/bugreport.php?m=Unregisted&t=EAccessViolation&v=0.5.4";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ServiceBugReportTest : public ::testing::Test {
protected:
    // The reports folder comes in extra; a service started without one accepts no report.
    void Start(std::vector<std::string> extra) {
        fs::create_directories(temp / "root");
        std::vector<std::string> arguments{"--root", (temp / "root").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        service = std::make_unique<test::ServiceProcess>(arguments);
    }

    httplib::Result Send(const std::string& address, const httplib::MultipartFormDataItems& parts) {
        return service->Client().Post(address, parts);
    }

    // Counts every entry in the reports folder, whatever its name, and 0 when the folder does not
    // exist.
    size_t StoredReports() const {
        return fs::exists(temp / "reports")
                   ? static_cast<size_t>(std::distance(fs::directory_iterator(temp / "reports"), {}))
                   : 0;
    }

    test::TempDir temp;
    std::unique_ptr<test::ServiceProcess> service;
};

TEST_F(ServiceBugReportTest, StoresEachReportWithItsFieldsAndParts) {
    Start({"--reports", (temp / "reports").string()});
    // The s suffix keeps the text past the embedded NUL byte; the log also holds \x01 and \xff to
    // check that bytes are stored as sent and counted by bytes=.
    const std::string log = "Exception EAccessViolation\r\nat 0x0040\0\x01\xff end"s;

    const auto first = Send(kReportAddress, {{"bugreport", log, "bugreport.txt", "text/plain"},
                                             {"comment", "It crashed on start", "", ""}});
    // %0A puts a line break into m; the stored file shows it as a space, so "t: forged" stays
    // inside the m line.
    const auto second = Send("/bugreport.php?m=Jane%20Doe%0At%3A%20forged&t=EOutOfMemory&v=0.5.3",
                             {{"bugreport", "short", "bugreport.txt", "text/plain"}});

    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->body, "@");
    EXPECT_EQ(second->body, "@");
    ASSERT_EQ(StoredReports(), 2U);
    const std::string one = temp.Read("reports/report-1.txt");
    // Each part is stored as bytes=N, a line break, the raw content, then a line break and "---
    // end of part".
    for (const std::string& part : {"m: Unregisted\nt: EAccessViolation\nv: 0.5.4\nparts: 2\n"s,
                                    "name=\"bugreport\" filename=\"bugreport.txt\" content-type=\"text/plain\""s,
                                    "bytes=" + std::to_string(log.size()) + "\n" + log + "\n--- end of part"s,
                                    "name=\"comment\""s, "It crashed on start"s})
        EXPECT_TRUE(Contains(one, part)) << part << "\nin\n" << one;
    // A line break in a value cannot forge another field.
    EXPECT_TRUE(Contains(temp.Read("reports/report-2.txt"), "m: Jane Doe t: forged\nt: EOutOfMemory\nv: 0.5.3\n"))
        << temp.Read("reports/report-2.txt");
}

TEST_F(ServiceBugReportTest, NumbersOnAfterReportsAlreadyInTheFolder) {
    // Numbering goes on after the highest existing report-N, so 7 gives 8; other names such as
    // notes.txt are ignored and the old report is left alone.
    temp.Write("reports/report-7.txt", "earlier");
    temp.Write("reports/notes.txt", "not a report");
    Start({"--reports", (temp / "reports").string()});

    const auto result = Send(kReportAddress, {{"bugreport", "log", "bugreport.txt", "text/plain"}});

    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "@");
    EXPECT_TRUE(Contains(temp.Read("reports/report-8.txt"), "log"));
    EXPECT_EQ(temp.Read("reports/report-7.txt"), "earlier");
}

TEST_F(ServiceBugReportTest, RefusedReportsAreNotStored) {
    Start({"--reports", (temp / "reports").string()});
    // 2 << 20 is 2,097,152 bytes, refused with 413.
    const auto tooLarge =
        Send(kReportAddress, {{"bugreport", std::string(2 << 20, 'x'), "bugreport.txt", "text/plain"}});
    // A body that is not a multipart form is refused with 400.
    const auto notAForm = service->Client().Post(kReportAddress, "plain body", "text/plain");

    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
    EXPECT_NE(tooLarge->body, "@");
    ASSERT_TRUE(notAForm);
    EXPECT_EQ(notAForm->status, 400);
    EXPECT_NE(notAForm->body, "@");
    EXPECT_EQ(StoredReports(), 0U);
}

TEST_F(ServiceBugReportTest, WithoutAReportsFolderNothingIsAccepted) {
    // With no reports folder the service answers 503.
    Start({});
    const auto result = Send(kReportAddress, {{"bugreport", "log", "bugreport.txt", "text/plain"}});

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503);
    EXPECT_NE(result->body, "@");
}

} // namespace
} // namespace vantrel
