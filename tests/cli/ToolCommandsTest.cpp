#include "core/database/XmlDatabase.h"
#include "core/support/Gzip.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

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

TEST_F(ToolCommandsTest, BadArgumentsPrintTheUsage) {
    for (const char* arguments : {"", "--home", "frobnicate", "info extra", "dump-index", "--home /tmp dump-index x",
                                  "build-updates --home /tmp"}) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage: vantrel-tool"), std::string::npos) << arguments;
    }
}

} // namespace
} // namespace vantrel
