/*
 * Checks the catalogue update from end to end by running the command-line tool and the publish
 * script as child processes against a service process on loopback. The fixture copies the demo
 * catalogue into a maintainer folder, builds updates with the tool and publishes them into a
 * service root. A member folder is then pointed at the running service through its Vantrel.ini and
 * updated with the tool's update command. Results are judged by exit codes, printed text, the
 * member's Vantrel.xml compared game by game with the maintainer's, and which thumbnail files
 * exist.
 */
#include "ServiceProcess.h"
#include "core/database/XmlDatabase.h"
#include "support/TempDir.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel {
namespace {

// The stand-in web service, started on a free loopback port for one test.
class RunningService {
public:
    // process_ is declared before url_, so it has started and its port is known when url_ is
    // built.
    RunningService(const std::filesystem::path& root, const std::filesystem::path& members)
        : process_({"--root", root.string(), "--members", members.string()})
        , url_("http://127.0.0.1:" + std::to_string(process_.Port())) {}

    const std::string& Url() const { return url_; }

private:
    // The service runs for the life of this object; the stopped-service test relies on ending its
    // scope before updating.
    test::ServiceProcess process_;
    std::string url_;
};

struct CommandResult {
    // Stays -1 when the command did not exit normally, for example when a signal ended it.
    int exitCode = -1;
    std::string out;
};

CommandResult RunCommand(const std::string& command, const test::TempDir& scratch) {
    // Output and errors both go to scratch/out, which each run overwrites; std::system gives a
    // wait status, decoded with WIFEXITED and WEXITSTATUS.
    const int status = std::system((command + " >" + (scratch / "out").string() + " 2>&1").c_str());
    return CommandResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.Read("out")};
}

// Single quotes keep a path with spaces as one shell word.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Keyed by game.l; emplace keeps the first game of a duplicate id. A failed load marks the test
// failed but still returns whatever was read.
std::map<std::string, TGame> GamesById(const std::filesystem::path& database) {
    TGameList games;
    EXPECT_TRUE(XmlDatabase::Load(database, games));
    std::map<std::string, TGame> byId;
    for (const TGame& game : games)
        byId.emplace(game.l, game);
    return byId;
}

// A maintainer's data folder built from the demo catalogue, published to a service root, and a
// member's empty data folder that updates from that service.
class UpdateIntegrationTest : public ::testing::Test {
protected:
    UpdateIntegrationTest() {
        std::filesystem::copy(VANTREL_DEMO_DIR, maintainer.Path(), std::filesystem::copy_options::recursive);
        // Tab-separated member name, password and a third field; the password holds a space, which
        // the stdin route must keep.
        members = scratch.Write("members.txt", "demo\tsecret word\t1\n");
        Publish();
    }

    // Runs once in the constructor and again after a test changes the maintainer's catalogue; an
    // ASSERT failure returns only from Publish.
    void Publish() {
        const CommandResult built = RunCommand(
            std::string(VANTREL_TOOL_PATH) + " --home " + Quoted(maintainer.Path()) + " build-updates", scratch);
        ASSERT_EQ(built.exitCode, 0) << built.out;
        const CommandResult published = RunCommand(
            std::string(VANTREL_PUBLISH_PATH) + " " + Quoted(maintainer.Path()) + " " + Quoted(root.Path()), scratch);
        ASSERT_EQ(published.exitCode, 0) << published.out;
    }

    void PointMemberAt(const std::string& url) {
        // The two-second connect and stall limits keep the stopped-service test well within its
        // 20-second bound.
        member.Write("Vantrel.ini",
                     "[service]\r\nurl=" + url +
                         "\r\nconnect_timeout_ms=2000\r\nstall_timeout_ms=2000\r\n[update]\r\npause_ms=0\r\n");
    }

    CommandResult Update(const std::string& password = "secret word") {
        // The password goes through a file on stdin with a trailing newline, so it never appears
        // in the command line.
        scratch.Write("password", password + "\n");
        return RunCommand(std::string(VANTREL_TOOL_PATH) + " --home " + Quoted(member.Path()) +
                              " update --member demo --password-stdin <" + Quoted(scratch / "password"),
                          scratch);
    }

    std::filesystem::path Picture(const test::TempDir& home, const std::string& side, const std::string& id) const {
        return home / "media/xbox/thumbnails" / side / (id + ".jpg");
    }

    test::TempDir maintainer, root, member, scratch;
    std::filesystem::path members;
};

TEST_F(UpdateIntegrationTest, AnEmptyFolderReceivesTheWholeCatalogueAndThenStaysCurrent) {
    RunningService service(root.Path(), members);
    PointMemberAt(service.Url());

    const CommandResult first = Update();
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("Logged in as demo."), std::string::npos) << first.out;
    // The progress line for the last game shows that all 15 were fetched.
    EXPECT_NE(first.out.find("Getting updates for game 15 of 15 games."), std::string::npos) << first.out;

    const auto published = GamesById(maintainer / "Vantrel.xml");
    const auto received = GamesById(member / "Vantrel.xml");
    ASSERT_EQ(received.size(), 15u);
    for (const auto& [id, game] : published) {
        SCOPED_TRACE(game.a);
        ASSERT_TRUE(received.contains(id));
        EXPECT_EQ(received.at(id), game);
        // A new game with an odd revision carries data only: just its missing front is fetched.
        const bool even = std::stoi(game.n) % 2 == 0;
        for (const char* side : {"front", "back"}) {
            const bool onService = std::filesystem::exists(Picture(maintainer, side, id));
            // A side the maintainer has no picture for is never expected in the member's folder.
            const bool expected = onService && (even || std::string(side) == "front");
            EXPECT_EQ(std::filesystem::exists(Picture(member, side, id)), expected) << side;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(member / "media/xbox/updates")) << "the scratch folder is removed";

    const CommandResult second = Update();
    ASSERT_EQ(second.exitCode, 0) << second.out;
    // The second run finds every game current and fetches nothing.
    EXPECT_NE(second.out.find("Update index: 15 games, 0 unknown here, 0 to fetch."), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("Getting updates"), std::string::npos) << second.out;
}

TEST_F(UpdateIntegrationTest, AnEvenRevisionReplacesTheGameInPlaceWithBothPictures) {
    RunningService service(root.Path(), members);
    PointMemberAt(service.Url());
    ASSERT_EQ(Update().exitCode, 0);

    TGameList local;
    ASSERT_TRUE(XmlDatabase::Load(member / "Vantrel.xml", local));
    // Any game already held would do; the test only needs a fixed position to check that the
    // replacement stays in place.
    const size_t position = 4;
    const std::string id = local[position].l;

    TGameList games;
    ASSERT_TRUE(XmlDatabase::Load(maintainer / "Vantrel.xml", games));
    const size_t source = *games.FindById(id);
    TGame raised = games[source];
    // The next even number above n: 5 gives (2 + 1) * 2 = 6, and 6 gives (3 + 1) * 2 = 8.
    raised.n = std::to_string((std::stoi(raised.n) / 2 + 1) * 2);
    raised.a = "Raised Revision Edition";
    games.Replace(source, raised);
    ASSERT_TRUE(XmlDatabase::Save(maintainer / "Vantrel.xml", games));
    // New picture contents differ from the old ones, so the comparison below proves that both
    // files were copied again.
    maintainer.Write("media/xbox/thumbnails/front/" + id + ".jpg", "\xFF\xD8 new front" + std::string(400, 'f'));
    maintainer.Write("media/xbox/thumbnails/back/" + id + ".jpg", "\xFF\xD8 new back" + std::string(400, 'b'));
    Publish();

    const CommandResult update = Update();
    ASSERT_EQ(update.exitCode, 0) << update.out;
    EXPECT_NE(update.out.find("Games replaced: 1, added: 0, thumbnails stored: 2."), std::string::npos) << update.out;
    TGameList after;
    ASSERT_TRUE(XmlDatabase::Load(member / "Vantrel.xml", after));
    // Same size and the same game at the same position: the game was replaced, not appended.
    ASSERT_EQ(after.Size(), local.Size());
    EXPECT_EQ(after[position], raised);
    EXPECT_EQ(member.Read("media/xbox/thumbnails/front/" + id + ".jpg"),
              maintainer.Read("media/xbox/thumbnails/front/" + id + ".jpg"));
    EXPECT_EQ(member.Read("media/xbox/thumbnails/back/" + id + ".jpg"),
              maintainer.Read("media/xbox/thumbnails/back/" + id + ".jpg"));
}

TEST_F(UpdateIntegrationTest, MembersAndVersionsAreChecked) {
    RunningService service(root.Path(), members);
    PointMemberAt(service.Url());
    const CommandResult refused = Update("wrong");
    // A refused log-in exits with 3 and writes no catalogue.
    EXPECT_EQ(refused.exitCode, 3) << refused.out;
    EXPECT_FALSE(std::filesystem::exists(member / "Vantrel.xml"));

    // Without --member the update command does a version check only and exits 0.
    const CommandResult version =
        RunCommand(std::string(VANTREL_TOOL_PATH) + " --home " + Quoted(member.Path()) + " update", scratch);
    EXPECT_EQ(version.exitCode, 0) << version.out;
    EXPECT_NE(version.out.find("is the newest version"), std::string::npos) << version.out;
}

TEST_F(UpdateIntegrationTest, AStoppedServiceChangesNothing) {
    std::string url;
    {
        RunningService service(root.Path(), members);
        url = service.Url();
        PointMemberAt(url);
        ASSERT_EQ(Update().exitCode, 0);
    }
    const std::string before = member.Read("Vantrel.xml");
    const auto started = std::chrono::steady_clock::now();
    const CommandResult update = Update();
    // Exit code 4 with the "could not be reached" text, and the member's catalogue byte for byte
    // as before.
    EXPECT_EQ(update.exitCode, 4) << update.out;
    EXPECT_NE(update.out.find("could not be reached"), std::string::npos) << update.out;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(member.Read("Vantrel.xml"), before);
}

} // namespace
} // namespace vantrel
