/*
 * Checks UpdateFileBuilder's three outputs under a temporary media folder: a gzip-compressed
 * one-game XML file per game in media/xbox/upd_xbox, the compressed binary index updates.vtl, and
 * update_helper.txt, which lists update files matched to loaded games. Each command returns a
 * BuildReport whose completed flag and messages are compared exactly.
 */
#include "core/publishing/UpdateFileBuilder.h"

#include "core/database/XmlDatabase.h"
#include "core/support/Gzip.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace vantrel {
namespace {

using namespace std::string_literals;

class UpdateFileBuilderTest : public ::testing::Test {
protected:
    // A new builder is made on every call, over the temporary folder and the fixture's games.
    UpdateFileBuilder Builder() const { return UpdateFileBuilder(MediaPaths(dir.Path()), games); }
    std::string UpdFolder() const { return "media/xbox/upd_xbox/"; }

    test::TempDir dir;
    TGameList games;
};

TEST_F(UpdateFileBuilderTest, EveryGameGetsACompressedOneGameDocument) {
    for (int seed : {1, 2, 3})
        games.Append(test::MakeGame(seed));
    const BuildReport report = Builder().WriteUpdateFiles();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.messages, (std::vector<std::string>{"Done."}));

    for (const TGame& game : games) {
        const std::string packed = dir.Read(UpdFolder() + game.l + ".upd");
        // Every file starts with the gzip magic bytes 1F 8B.
        ASSERT_EQ(packed.substr(0, 2), "\x1f\x8b"s);
        const std::string document = gzip::Decompress(packed).value();
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(document.c_str()));
        const pugi::xml_node root = xml.document_element();
        EXPECT_STREQ(root.name(), "Vantrel");
        EXPECT_STREQ(root.attribute("ver").value(), "0.1");
        // The root holds exactly one child, the game, carrying 36 attributes.
        EXPECT_EQ(std::distance(root.begin(), root.end()), 1);
        EXPECT_EQ(std::distance(root.first_child().attributes_begin(), root.first_child().attributes_end()), 36);

        const auto plainPath = dir.Write("plain.xml", document);
        // Written out uncompressed, the document reads back through XmlDatabase to a game equal to
        // the original.
        EXPECT_EQ(XmlDatabase::ReadGameFile(plainPath), game);
    }
}

// An empty list still completes and leaves the update folder in place.
TEST_F(UpdateFileBuilderTest, NoGamesStillCreatesTheFolder) {
    const BuildReport report = Builder().WriteUpdateFiles();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.messages, (std::vector<std::string>{"Done."}));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "media/xbox/upd_xbox"));
}

TEST_F(UpdateFileBuilderTest, AnOldFileThatCannotBeDeletedStopsTheCommand) {
    games.Append(test::MakeGame(1));
    games.Append(test::MakeGame(2));
    games.Append(test::MakeGame(3));
    // A folder with a file inside stands at the second game's file name and cannot be deleted as
    // an old file, so the run stops there: the first game's file exists and the third is never
    // written.
    dir.Write(UpdFolder() + games[1].l + ".upd/blocker", "a folder stands where the file belongs");

    const BuildReport report = Builder().WriteUpdateFiles();
    EXPECT_FALSE(report.completed);
    EXPECT_EQ(report.messages,
              (std::vector<std::string>{"Error: Unable to delete old XML file: " + games[1].l + ".upd"}));
    EXPECT_TRUE(std::filesystem::exists(dir / (UpdFolder() + games[0].l + ".upd")));
    EXPECT_FALSE(std::filesystem::exists(dir / (UpdFolder() + games[2].l + ".upd")));
}

TEST_F(UpdateFileBuilderTest, AGameWithoutAUsableIdIsSkippedAndReported) {
    TGame broken = test::MakeGame(1);
    // A UGN that reaches outside the folder is skipped with a message, the run still completes,
    // and only the second game's file is written.
    broken.l = "../../outside";
    games.Append(broken);
    games.Append(test::MakeGame(2));
    const BuildReport report = Builder().WriteUpdateFiles();
    EXPECT_TRUE(report.completed);
    ASSERT_EQ(report.messages.size(), 2u);
    EXPECT_EQ(report.messages[0], "Skipped a game whose UGN is not valid: \"../../outside\" (Game 1)");
    EXPECT_EQ(report.messages[1], "Done.");
    EXPECT_FALSE(std::filesystem::exists(dir / "outside.upd"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / UpdFolder()), {}), 1);
}

TEST_F(UpdateFileBuilderTest, TheIndexHoldsEveryGamesNumbersInTheirLow16Bits) {
    // Each pair is a game's m and n. The index stores both as 16-bit little-endian values: m gives
    // FFFF when empty or not a number, n gives 0, and numbers out of range keep only their low 16
    // bits, as 70000 does with 4464 and 65537 with 1.
    const std::pair<std::string, std::string> numbers[] = {{"1234", "3"},  {"", "1"},     {"abc", "2"},
                                                           {"70000", "x"}, {"65534", ""}, {"-1", "65537"}};
    for (const auto& [m, n] : numbers) {
        TGame game;
        game.m = m;
        game.n = n;
        games.Append(game);
    }
    const BuildReport report = Builder().WriteUpdateIndex();
    EXPECT_TRUE(report.completed);
    EXPECT_TRUE(report.messages.empty());

    const std::string plain = gzip::Decompress(dir.Read("updates.vtl")).value();
    // The header is a 0x04 byte, the four characters "0001", and the game count as a 32-bit
    // little-endian value, here 6.
    EXPECT_EQ(plain, "\x04"
                     "0001"
                     "\x06\0\0\0"s
                     "\xD2\x04\x03\0"s   // 1234, 3
                     "\xFF\xFF\x01\0"s   // empty: 65535
                     "\xFF\xFF\x02\0"s   // not a number: 65535
                     "\x70\x11\0\0"s     // 70000 & 0xFFFF = 4464; revision "x": 0
                     "\xFE\xFF\0\0"s     // 65534; empty revision: 0
                     "\xFF\xFF\x01\0"s); // -1 keeps its low 16 bits; 65537 gives 1
}

// With no games only the nine-byte header remains, its count 0, and the second run replaces the
// first run's file rather than leaving a .gz copy beside it.
TEST_F(UpdateFileBuilderTest, AnEmptyDatabaseGivesTheNineByteIndexAndARunReplacesThePrevious) {
    games.Append(test::MakeGame(1));
    ASSERT_TRUE(Builder().WriteUpdateIndex().completed);
    games.Clear();
    ASSERT_TRUE(Builder().WriteUpdateIndex().completed);
    EXPECT_EQ(gzip::Decompress(dir.Read("updates.vtl")).value(), "\x04\x30\x30\x30\x31\0\0\0\0"s);
    EXPECT_FALSE(std::filesystem::exists(dir / "updates.vtl.gz"));
}

TEST_F(UpdateFileBuilderTest, TheHelperNeedsTheUpdateFolderAndFiles) {
    BuildReport report = Builder().WriteUpdateHelper();
    EXPECT_FALSE(report.completed);
    EXPECT_EQ(report.messages, (std::vector<std::string>{"D'oh! The \"upd_xbox\" folder does not exist."}));

    // A folder holding only a sub-folder counts as having no update files, and no helper file is
    // written.
    std::filesystem::create_directories(dir / UpdFolder() / "sub-folder");
    report = Builder().WriteUpdateHelper();
    EXPECT_FALSE(report.completed);
    EXPECT_EQ(report.messages, (std::vector<std::string>{"Aww nuts! No update files were found."}));
    EXPECT_FALSE(std::filesystem::exists(dir / "update_helper.txt"));
}

TEST_F(UpdateFileBuilderTest, TheHelperListsKnownUpdateFilesAlphabetically) {
    games.Append(test::MakeGame(1));
    games.Append(test::MakeGame(2));
    TGame duplicate = test::MakeGame(3);
    duplicate.l = games[0].l;
    games.Append(duplicate); // the first game with an id is the one listed
    const std::string unknown = test::MakeId(99);
    const std::string shortId = test::MakeId(4).substr(1);
    // Only lowercase .upd names with a full-length id count. The short id and the unknown id each
    // get one message, while readme.txt, .UPD and .upd.bak are dropped without one.
    for (const std::string& name : {games[0].l + ".upd", games[1].l + ".upd", unknown + ".upd", shortId + ".upd",
                                    "readme.txt"s, test::MakeId(5) + ".UPD", games[1].l + ".upd.bak"})
        dir.Write(UpdFolder() + name, "x");

    const BuildReport report = Builder().WriteUpdateHelper();
    EXPECT_TRUE(report.completed);
    std::vector<std::string> expectedLines = {games[0].l + "\t" + games[0].m, games[1].l + "\t" + games[1].m};
    std::sort(expectedLines.begin(), expectedLines.end());
    // Each line pairs a UGN with the game's m, separated by a tab; lines are sorted and each ends
    // with CRLF, and the duplicate id is listed once.
    EXPECT_EQ(dir.Read("update_helper.txt"), expectedLines[0] + "\r\n" + expectedLines[1] + "\r\n");
    EXPECT_EQ(report.messages.back(), "UGN/UPDs Saved: 2");
    EXPECT_EQ(std::count(report.messages.begin(), report.messages.end(),
                         "Not good. The following is not a valid UGN: " + shortId),
              1);
    EXPECT_EQ(std::count(report.messages.begin(), report.messages.end(),
                         "Crap! The following UGN has no match in the currently loaded database: " + unknown),
              1);
    EXPECT_EQ(report.messages.size(), 3u) << "other names are dropped silently";
}

// A folder whose names are all dropped still completes and writes an empty helper with a count of
// 0.
TEST_F(UpdateFileBuilderTest, TheHelperIsWrittenEvenWhenEveryNameIsDropped) {
    dir.Write(UpdFolder() + "readme.txt", "x");
    const BuildReport report = Builder().WriteUpdateHelper();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.messages, (std::vector<std::string>{"UGN/UPDs Saved: 0"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "update_helper.txt"));
    EXPECT_EQ(dir.Read("update_helper.txt"), "");
}

} // namespace
} // namespace vantrel
