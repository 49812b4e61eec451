/*
 * Tests ServiceSession, which uses the service for the startup check, logging in and the automatic
 * update. The fake transport answers each address from its bodies map and records every request,
 * so an address with no body stands for a service that cannot be reached. Open builds a fresh
 * Tmain over the temporary folder with the given arguments and a session with a 7 ms pause. With
 * the default "-debug" argument, the tests read the checkpoint where the startup check ended from
 * debug.txt. The answers decide login, new version, donor and whether an update may run.
 */
#include "core/session/ServiceSession.h"

#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/Gzip.h"
#include "support/FakeTransport.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Waits are recorded instead of slept, so the update runs without delay and its pauses can be
// checked.
class SilentProgress : public SessionProgress {
public:
    void SetCaption(const std::string&) override {}
    void SetProgressText(const std::string&) override {}
    void SetBar(int, int) override {}
    void ProcessEvents() override {}
    void Wait(std::chrono::milliseconds time) override { waits.push_back(time); }

    std::vector<std::chrono::milliseconds> waits;
};

class ServiceSessionTest : public ::testing::Test {
protected:
    // Each call replaces main and the session, but the fake transport lives on, so tests clear its
    // bodies when they need a fresh service.
    ServiceSession& Open(std::vector<std::string> arguments = {"-debug"}) {
        main = std::make_unique<Tmain>(dir.Path(), std::move(arguments));
        main->AddDefaultMessages();
        ServiceSettings settings;
        settings.url = "http://svc";
        settings.pauseMs = 7;
        // The same fake is passed for both transport arguments of the session.
        session = std::make_unique<ServiceSession>(*main, service, service, settings);
        return *session;
    }

    void LogInAs(const std::string& member, const std::string& password) {
        main->MemberName = member;
        main->MemberPassword = password;
    }

    test::TempDir dir;
    test::FakeTransport service;
    ServiceEndpoints endpoints{"http://svc"};
    std::unique_ptr<Tmain> main;
    std::unique_ptr<ServiceSession> session;
};

TEST_F(ServiceSessionTest, StartupChecksTheMembershipWhenNameAndPasswordAreKnown) {
    struct Case {
        // Empty: the service is not reached.
        const char* answer;
        bool reached;
        bool newVersion;
        bool loggedIn;
        bool donor;
        const char* lastCheckpoint;
    };
    // "1" logs in, a leading "!" marks a new version and "2" also marks a donor. "0" is refused,
    // and no answer means the service was not reached. The checkpoint is 18 after a login and 21
    // otherwise.
    const Case cases[] = {
        {"1\r\n", true, false, true, false, "18\r\n"},
        {"!2\r\n", true, true, true, true, "18\r\n"},
        {"0\r\n", true, false, false, false, "21\r\n"},
        {"", false, false, false, false, "21\r\n"},
    };
    for (const Case& c : cases) {
        ServiceSession& session = Open();
        LogInAs("ann", "pw");
        service.bodies.clear();
        // An empty answer leaves no body, so the fake cannot answer that address.
        if (*c.answer != '\0')
            service.bodies[endpoints.ClientCheck("ann", "pw")] = c.answer;
        const auto check = session.CheckAtStartup();
        EXPECT_TRUE(check.membershipChecked);
        EXPECT_EQ(check.reached, c.reached) << c.answer;
        EXPECT_EQ(check.newVersion, c.newVersion) << c.answer;
        EXPECT_EQ(check.loggedIn, c.loggedIn) << c.answer;
        EXPECT_EQ(check.donor, c.donor) << c.answer;
        EXPECT_EQ(session.LoggedIn(), c.loggedIn);
        EXPECT_EQ(session.UpdateAllowed(check), c.loggedIn);
        EXPECT_EQ(dir.Read("debug.txt"), c.lastCheckpoint);
        // The membership check is requested even when no answer comes back.
        EXPECT_EQ(service.requests.back(), endpoints.ClientCheck("ann", "pw"));
    }
}

TEST_F(ServiceSessionTest, WithoutAPasswordOnlyTheVersionIsAskedFor) {
    ServiceSession& session = Open();
    LogInAs("ann", "");
    // Without a password only the version check is asked for, and "!" alone still marks a new
    // version.
    service.bodies[endpoints.VersionCheck()] = "!\r\n";
    const auto check = session.CheckAtStartup();
    EXPECT_FALSE(check.membershipChecked);
    EXPECT_TRUE(check.reached);
    EXPECT_TRUE(check.newVersion);
    // The membership was never checked, so no update may run even though the service was reached.
    EXPECT_FALSE(session.UpdateAllowed(check));
    EXPECT_EQ(service.requests, (std::vector<std::string>{endpoints.VersionCheck()}));
    EXPECT_EQ(dir.Read("debug.txt"), "22\r\n");

    service.bodies.clear();
    EXPECT_FALSE(session.CheckAtStartup().reached);
}

TEST_F(ServiceSessionTest, DeveloperModeNeverUpdates) {
    ServiceSession& session = Open({"-devmode"});
    LogInAs("ann", "pw");
    // An answer without a line end still logs in, yet -devmode refuses the update.
    service.bodies[endpoints.ClientCheck("ann", "pw")] = "1";
    const auto check = session.CheckAtStartup();
    EXPECT_TRUE(check.loggedIn);
    EXPECT_FALSE(session.UpdateAllowed(check));
}

TEST_F(ServiceSessionTest, TheUpdateWaitsThePauseOfTheSettingsAndTheScratchFolderGoesAtTheEnd) {
    ServiceSession& session = Open();
    // One game the service has and this database does not: its update file is one download.
    TGameList published;
    published.Append(test::MakeGame(1));
    // The body served at this game's update address is the game's own field, so the download needs
    // no further lookup.
    service.bodies[endpoints.GetUpdate(published[0].m)] = published[0].l;
    // The index is served gzip-compressed, as built from the published list.
    service.bodies[endpoints.UpdateIndex()] = gzip::Compress(UpdateFileBuilder::BuildIndex(published).Serialize());
    SilentProgress progress;
    session.RunAutomaticUpdate(progress);
    ASSERT_FALSE(progress.waits.empty());
    // Every pause of the update uses pauseMs from the settings, 7 ms here.
    for (const auto wait : progress.waits)
        EXPECT_EQ(wait, std::chrono::milliseconds(7));
    // The updates folder is created here so that its removal by EndStartup can be seen.
    std::filesystem::create_directories(main->Paths.SubFolder(MediaPaths::kUpdates));
    session.EndStartup();
    EXPECT_FALSE(std::filesystem::exists(main->Paths.SubFolder(MediaPaths::kUpdates)));
}

TEST_F(ServiceSessionTest, ALogInKeepsTheAnswerForTheRestOfTheRun) {
    ServiceSession& session = Open();
    service.bodies[endpoints.LogInCheck("bob", "pw")] = "2\r\n";
    const auto accepted = session.LogIn("bob", "pw");
    EXPECT_TRUE(accepted.accepted);
    // The stored answer drops its line end: "2\r\n" is kept as "2".
    EXPECT_EQ(session.LastAnswer(), "2");
    const auto refused = session.LogIn("bob", "wrong");
    EXPECT_FALSE(refused.accepted);
    // The wrong password has no body, so the service is unreachable. The refusal carries the
    // unreachable message and clears the stored answer.
    EXPECT_EQ(refused.message, MembershipCheck::kUnreachableMessage);
    EXPECT_EQ(session.LastAnswer(), "");
}

} // namespace
} // namespace vantrel
