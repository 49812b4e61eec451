/*
 * Starts the service with a members file and a service version of 0.5.4, then checks what
 * /client.php answers for each query. It answers the member's level "1" or "2", or "0" when
 * nothing matches, with a leading "!" when the query carries a version older than 0.5.4. Each test
 * lists query and expected-body pairs and runs them through one helper.
 */
#include "ServiceProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <span>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

struct Check {
    std::string query;
    std::string answer;
};

class ServiceMembershipTest : public ::testing::Test {
protected:
    void Start(const fs::path& members) {
        fs::create_directories(temp / "root");
        service = std::make_unique<test::ServiceProcess>(std::vector<std::string>{
            "--root", (temp / "root").string(), "--members", members.string(), "--version", "0.5.4"});
    }

    void ExpectAnswers(std::span<const Check> checks) {
        for (const Check& check : checks) {
            const auto result = service->Client().Get("/client.php" + check.query);
            // A failed ASSERT_TRUE returns only from this helper, so after a lost connection the
            // remaining checks are skipped.
            ASSERT_TRUE(result) << check.query;
            EXPECT_EQ(result->status, 200) << check.query;
            EXPECT_EQ(result->body, check.answer) << check.query;
        }
    }

    test::TempDir temp;
    std::unique_ptr<test::ServiceProcess> service;
};

TEST_F(ServiceMembershipTest, AnswersLevelAndNewerVersionMark) {
    // Mixed line ends and a blank line; names and passwords with blanks and URL-special characters.
    Start(temp.Write("members.txt", "demo\tdemo\t1\r\n"
                                    "donor\tdonor\t2\r\n"
                                    "\r\n"
                                    "Jane Doe&Co\tp+ss w%rd=\t1\n"
                                    "spaced \t pw \t2"));
    const Check checks[] = {
        // version and credentials, as at start-up
        {"?v=0.5.4&username=demo&password=demo", "1"},
        {"?v=0.5.3&username=demo&password=demo", "!1"},
        {"?v=0.4.99&username=donor&password=donor", "!2"},
        {"?v=0.5.10&username=donor&password=donor", "2"},
        {"?v=0.5.4&username=demo&password=Demo", "0"},
        {"?v=0.5.3&username=demo&password=wrong", "!0"},
        // version alone
        {"?v=0.5.4", "0"},
        {"?v=0.5.3", "!0"},
        {"?v=0.5", "!0"},
        {"?v=0.5.4.0", "0"},
        {"?v=0.5.4.1", "0"},
        {"?v=0.10", "0"},
        {"?v=1.0", "0"},
        {"?v=", "0"},
        // credentials alone, as the Log In button asks: never a version mark
        {"?username=donor&password=donor", "2"},
        {"?username=demo&password=dem", "0"},
        {"?username=demo&password=demo2", "0"},
        {"?username=DEMO&password=demo", "0"},
        {"?username=nobody&password=demo", "0"},
        {"?username=&password=", "0"},
        {"?username=Jane%20Doe%26Co&password=p%2Bss%20w%25rd%3D", "1"},
        {"?username=spaced%20&password=%20pw%20", "2"},
        {"?username=spaced&password=pw", "0"},
        {"", "0"},
    };
    ExpectAnswers(checks);
}

TEST_F(ServiceMembershipTest, TheDemoMembersFileHoldsAMemberAndADonor) {
    // Uses the members file named by VANTREL_DEMO_MEMBERS instead of one written by the test.
    Start(VANTREL_DEMO_MEMBERS);
    const Check checks[] = {
        {"?username=demo&password=demo", "1"},
        {"?username=donor&password=donor", "2"},
        {"?username=demo&password=donor", "0"},
    };
    ExpectAnswers(checks);
}

} // namespace
} // namespace vantrel
