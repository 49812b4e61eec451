#include "core/database/XmlDatabase.h"
#include "core/research/ResearchText.h"
#include "core/support/Gzip.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <thread>

namespace vantrel {
namespace {

using namespace std::string_literals;

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class ToolCommandsTest : public ::testing::Test {
protected:
    ToolRun Run(const std::string& arguments) {
        const std::string command = std::string(VANTREL_TOOL_PATH) + " " + arguments + " >" +
                                    (scratch / "out").string() + " 2>" + (scratch / "err").string() + " </dev/null";
        const int status = std::system(command.c_str());
        return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.Read("out"), scratch.Read("err")};
    }

    std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

    void CopyDemo() { std::filesystem::copy(VANTREL_DEMO_DIR, home.Path(), std::filesystem::copy_options::recursive); }

    test::TempDir home;
    test::TempDir scratch;
};

TEST_F(ToolCommandsTest, InfoCountsTheDemoCatalogue) {
    const ToolRun run = Run("--home " + Quoted(VANTREL_DEMO_DIR) + " info");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "games: 15\n");
}

TEST_F(ToolCommandsTest, InfoListsProblemsAfterTheCount) {
    TGameList games;
    games.Append(test::MakeGame(1));
    TGame twin = test::MakeGame(2);
    twin.l = games[0].l;
    games.Append(twin);
    ASSERT_TRUE(XmlDatabase::Save(home / "Vantrel.xml", games));

    const ToolRun run = Run("--home " + Quoted(home.Path()) + " info");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "games: 2\nduplicate game id " + games[0].l + ": game 2 \"Game 2\" repeats game 1 \"Game 1\"\n");
}

TEST_F(ToolCommandsTest, InfoFailsWithoutADatabase) {
    const ToolRun run = Run("--home " + Quoted(home.Path()) + " info");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("cannot load the database"), std::string::npos) << run.err;
}

TEST_F(ToolCommandsTest, BuildUpdatesWritesEveryFileAndDumpIndexReadsTheIndex) {
    CopyDemo();
    const ToolRun build = Run("--home " + Quoted(home.Path()) + " build-updates");
    EXPECT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(build.out, "Done.\nUGN/UPDs Saved: 15\n");

    TGameList games;
    ASSERT_TRUE(XmlDatabase::Load(home / "Vantrel.xml", games));
    for (const TGame& game : games)
        EXPECT_TRUE(std::filesystem::exists(home / "media/xbox/upd_xbox" / (game.l + ".upd"))) << game.a;

    const ToolRun dump = Run("dump-index " + Quoted(home / "updates.vtl"));
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    std::string expected = "header 0001\n";
    for (const TGame& game : games)
        expected += game.m + " " + game.n + "\n";
    EXPECT_EQ(dump.out, expected);
}

TEST_F(ToolCommandsTest, DumpIndexReadsPlainIndexesAndRefusesWhatItCannotUse) {
    const std::string plain = "\x04"
                              "0001"
                              "\x01\0\0\0"
                              "\x39\x30\x05\0"s;
    home.Write("plain.vtl", plain);
    ToolRun run = Run("dump-index " + Quoted(home / "plain.vtl"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "header 0001\n12345 5\n");

    const std::pair<std::string, std::string> unusable[] = {
        {"short.vtl", gzip::Compress("\x04"
                                     "0001"
                                     "\x02\0\0\0"
                                     "\x39\x30\x05\0"s)},
        {"header.vtl", "\x04"
                       "0002"
                       "\0\0\0\0"s},
        {"damaged.vtl", gzip::Compress(plain).substr(0, 15)},
    };
    for (const auto& [name, bytes] : unusable) {
        home.Write(name, bytes);
        run = Run("dump-index " + Quoted(home / name));
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_TRUE(run.out.empty()) << name;
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    }
    run = Run("dump-index " + Quoted(home / "missing.vtl"));
    EXPECT_EQ(run.exitCode, 1);
}

// The review site's pages and box shots of tests/data/research, served on loopback with the
// site's host names replaced by the server's address.
class ReviewSite {
public:
    ReviewSite() {
        Serve("/xbox/action/starsiege/review.html", "research/review-1252.html", "text/html");
        Serve("/pages/image_viewer/boxshot.php", "research/viewer.html", "text/html");
        Serve("/xbox/action/starsiege/techinfo.html", "research/techinfo-utf8.html", "text/html");
        Serve("/gamespot/images/box/5/2/1/915215_69923_front.jpg", "research/front.jpg", "image/jpeg");
        Serve("/gamespot/images/box/5/2/1/915215_69923_back.jpg", "research/back.jpg", "image/jpeg");
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~ReviewSite() { Stop(); }

    void Stop() {
        if (!thread_.joinable())
            return;
        server_.stop();
        thread_.join();
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string ReviewPage() const { return "http://" + Host() + "/xbox/action/starsiege/review.html"; }

private:
    void Serve(const std::string& path, const std::string& fixture, const char* type) {
        std::string body = test::ReadTestData(fixture);
        server_.Get(path, [this, body, type](const httplib::Request&, httplib::Response& response) {
            const std::string here = Host();
            response.set_content(
                research::ReplaceAll(research::ReplaceAll(body, "image.gamespot.com", here), "www.gamespot.com", here),
                type);
        });
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(ToolCommandsTest, ResearchPrintsTheLinesAndStoresTheBoxShotsOfASiteOnLoopback) {
    ReviewSite site;
    home.Write("Vantrel.ini", "[research]\r\nimage_host=" + site.Host() + "\r\npage_host=" + site.Host() + "\r\n");

    const ToolRun run = Run("--home " + Quoted(home.Path()) + " research " + Quoted(site.ReviewPage()) +
                            " --title 'Star Siege: Red/Blue'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "11/05/2004\nUSA\nAction > First-Person Shooter\nLes Jeux Fran\u00E7ais Interactive\n"
                       "Bungie & Friends Software\n8.7\n1-16\nM - Blood and Gore, Violence\n"
                       "a01=1\na02=0\na03=1\na04=1\na05=0\na06=0\na07=1\nb01=1\nb02=1\nb03=0\nb04=1\n"
                       "b05=1\nb06=0\nc01=1\nc02=1\nc03=1\nc04=0\nd01=1\nd02=1\nd03=0\ne01=1\ne02=0\n"
                       "Apply Results (downloaded 2 new large boxshots) (bigfront: 100x12) (bigback: 12x140)\n");
    EXPECT_EQ(home.Read("media/xbox/boxshots/front/StarSiegeRedBlue_front.jpg"),
              test::ReadTestData("research/front.jpg"));
    EXPECT_EQ(home.Read("media/xbox/boxshots/back/StarSiegeRedBlue_back.jpg"), test::ReadTestData("research/back.jpg"));
    EXPECT_NE(home.Read("Vantrel.ini").find("[gamespot]\r\nStarSiegeRedBlue=" + site.ReviewPage() + "\r\n"),
              std::string::npos)
        << home.Read("Vantrel.ini");

    const ToolRun again = Run("--home " + Quoted(home.Path()) + " research " + Quoted(site.ReviewPage()) +
                              " --title 'Star Siege: Red/Blue'");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(
        again.out.ends_with("\nApply Results (downloaded 0 new large boxshots) (bigfront: 100x12) (bigback: 12x140)\n"))
        << again.out;
}

TEST_F(ToolCommandsTest, ResearchFailsWhenTheReviewPageCannotBeFetched) {
    ReviewSite site;
    site.Stop();
    const ToolRun run = Run("--home " + Quoted(home.Path()) + " research " + Quoted(site.ReviewPage()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Damn! The URL provided (" + site.ReviewPage() + ") was not retrievable.\n");
    EXPECT_FALSE(std::filesystem::exists(home / "Vantrel.ini"));

    const ToolRun homeless = Run("--home " + Quoted(home / "missing") + " research " + Quoted(site.ReviewPage()));
    EXPECT_EQ(homeless.exitCode, 1);
    EXPECT_NE(homeless.err.find("no data folder"), std::string::npos) << homeless.err;
    EXPECT_FALSE(std::filesystem::exists(home / "missing"));
}

TEST_F(ToolCommandsTest, BadArgumentsPrintTheUsage) {
    for (const char* arguments :
         {"", "--home", "frobnicate", "info extra", "dump-index", "--home /tmp dump-index x",
          "build-updates --home /tmp", "research", "research --title x", "research http://a/ --title",
          "research http://a/ --name x", "research http://a/ http://b/"}) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage: vantrel-tool"), std::string::npos) << arguments;
    }
}

} // namespace
} // namespace vantrel
