/*
 * Checks UpdateFileSet, through which UpdateFileBuilder writes the update files: Write takes each
 * game's bytes, and Finish puts the files in place in list order, stopping at the first failure.
 * With 300 games the tests check that old files are replaced, that a stop leaves earlier files new
 * and later ones untouched, that other files in the folder stay, and that no temporary file or
 * folder is left.
 */
#include "core/publishing/UpdateFileSet.h"

#include "core/publishing/UpdateFileBuilder.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"
#include "support/TinyFileSystem.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Many more games than the compressing threads run ahead, so that files are written while others
// are still being compressed.
class UpdateFileSetTest : public ::testing::Test {
protected:
    UpdateFileSetTest() {
        for (int seed = 1; seed <= 300; ++seed)
            games.Append(test::MakeGame(seed));
    }

    std::filesystem::path Folder() const { return dir / "media/xbox/upd_xbox"; }
    // The path of a game's update file, its UGN followed by .upd.
    std::filesystem::path FileOf(std::size_t index) const { return Folder() / (games[index].l + ".upd"); }
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Folder()), {}));
    }

    // Everything beside the update folder: a fresh folder left behind would show here.
    std::vector<std::string> BesideFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder().parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // TempDir reads paths relative to its own folder, so an absolute path is made relative first.
    std::string Read(const std::filesystem::path& path) const {
        return dir.Read(std::filesystem::relative(path, dir.Path()).string());
    }

    test::TempDir dir;
    TGameList games;
};

TEST_F(UpdateFileSetTest, EveryGameGetsItsFileAndOldFilesAreReplaced) {
    // Game 7's stale file is replaced, and the folder then holds exactly one file per game, so
    // nothing temporary remains.
    dir.Write("media/xbox/upd_xbox/" + games[7].l + ".upd", "an old file");
    const BuildReport report = UpdateFileBuilder(MediaPaths(dir.Path()), games).WriteUpdateFiles();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.messages, (std::vector<std::string>{"Done."}));
    EXPECT_EQ(FilesInFolder(), games.Size()) << "one file a game and no temporary file";
    for (std::size_t i = 0; i < games.Size(); ++i)
        EXPECT_EQ(dir.Read(std::filesystem::relative(FileOf(i), dir.Path()).string()),
                  UpdateFileBuilder::UpdateFileBytes(games[i]))
            << i;
}

TEST_F(UpdateFileSetTest, AStopKeepsTheFilesBeforeItAndTheMessagesUpToIt) {
    TGame broken = games[3];
    broken.l = "not an id";
    // Game 3 gets an unusable UGN and game 200's file name is blocked by a folder, so the skip
    // message comes first and the run then stops at 200.
    games.Replace(3, broken);
    dir.Write("media/xbox/upd_xbox/" + games[200].l + ".upd/blocker", "a folder stands where the file belongs");

    const BuildReport report = UpdateFileBuilder(MediaPaths(dir.Path()), games).WriteUpdateFiles();
    EXPECT_FALSE(report.completed);
    EXPECT_EQ(report.messages,
              (std::vector<std::string>{"Skipped a game whose UGN is not valid: \"not an id\" (Game 4)",
                                        "Error: Unable to delete old XML file: " + games[200].l + ".upd"}));
    for (std::size_t i = 0; i < games.Size(); ++i) {
        if (i == 3 || i == 200)
            continue;
        // Files of games before 200 exist and none after it, so files are put in place in list
        // order and none beyond the stop.
        EXPECT_EQ(std::filesystem::exists(FileOf(i)), i < 200) << i;
    }
    EXPECT_EQ(FilesInFolder(), 199u + 1u) << "199 files and the folder in the way, no temporary file";
}

TEST_F(UpdateFileSetTest, AFileThatCannotBePutInPlaceStopsTheRunThere) {
    std::filesystem::create_directories(Folder());
    TGame broken = games[2];
    broken.l = "not an id";
    // Write accepts each game's bytes, even with the invalid id, and a blocker placed after all
    // the writes still stops Finish, so the files are put in place only by Finish.
    UpdateFileSet files{MediaPaths(dir.Path())};
    ASSERT_TRUE(files.Write(games[0], "first"));
    ASSERT_TRUE(files.Write(games[1], "second"));
    ASSERT_TRUE(files.Write(broken, "never written"));
    ASSERT_TRUE(files.Write(games[3], "fourth"));
    // Something puts a folder in the second file's way before the set is put in place.
    dir.Write("media/xbox/upd_xbox/" + games[1].l + ".upd/blocker", "in the way");

    const BuildReport report = files.Finish();
    EXPECT_FALSE(report.completed);
    // Finish stops at game 1, so the skip message for the broken third game, which would come
    // later, is never added, and the fourth file is never put in place.
    ASSERT_EQ(report.messages.size(), 1u) << "the later game's message is not reached";
    EXPECT_TRUE(report.messages[0].starts_with("Error: Unable to write update file: " + FileOf(1).string()))
        << report.messages[0];
    EXPECT_EQ(dir.Read("media/xbox/upd_xbox/" + games[0].l + ".upd"), "first");
    EXPECT_FALSE(std::filesystem::exists(FileOf(3)));
    EXPECT_EQ(FilesInFolder(), 2u) << "the first file and the folder in the way, no temporary file";
}

TEST_F(UpdateFileSetTest, RebuildingAFullFolderReplacesEveryFileAndKeepsEverythingElse) {
    for (std::size_t i = 0; i < games.Size(); ++i)
        dir.Write("media/xbox/upd_xbox/" + games[i].l + ".upd", "old " + std::to_string(i));
    const std::string removedGame = test::MakeId(9999) + ".upd";
    dir.Write("media/xbox/upd_xbox/" + removedGame, "a game no longer in the list");
    dir.Write("media/xbox/upd_xbox/readme.txt", "not an update file");
    dir.Write("media/xbox/upd_xbox/notes/kept.txt", "in a folder of its own");
    std::filesystem::remove(FileOf(5));
    // An empty folder at game 5's file name is replaced like an old file.
    std::filesystem::create_directory(FileOf(5)); // an empty folder goes, as removing it would

    const BuildReport report = UpdateFileBuilder(MediaPaths(dir.Path()), games).WriteUpdateFiles();
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.messages, (std::vector<std::string>{"Done."}));
    for (std::size_t i = 0; i < games.Size(); ++i)
        EXPECT_EQ(Read(FileOf(i)), UpdateFileBuilder::UpdateFileBytes(games[i])) << i;
    EXPECT_EQ(Read(Folder() / removedGame), "a game no longer in the list");
    EXPECT_EQ(Read(Folder() / "readme.txt"), "not an update file");
    EXPECT_EQ(Read(Folder() / "notes/kept.txt"), "in a folder of its own");
    // 300 update files plus the removed game's file, readme.txt and the notes folder.
    EXPECT_EQ(FilesInFolder(), games.Size() + 3);
    EXPECT_EQ(BesideFolder(), (std::vector<std::string>{"upd_xbox"}));

    // A second run over its own files, as the command is used from day to day.
    games.Replace(0, test::MakeGame(1000));
    ASSERT_TRUE(UpdateFileBuilder(MediaPaths(dir.Path()), games).WriteUpdateFiles().completed);
    EXPECT_EQ(Read(FileOf(0)), UpdateFileBuilder::UpdateFileBytes(games[0]));
    EXPECT_EQ(Read(Folder() / (test::MakeId(1) + ".upd")), UpdateFileBuilder::UpdateFileBytes(test::MakeGame(1)))
        << "the file of the game replaced in the list stays";
    // The count grows by one: game 1000's new file joins the 303 entries that stay.
    EXPECT_EQ(FilesInFolder(), games.Size() + 4);
    EXPECT_EQ(BesideFolder(), (std::vector<std::string>{"upd_xbox"}));
}

// The disk fills up part of the way through: the files before that point are the new ones, and every
// other file, the one the command stopped at included, keeps its old bytes.
TEST_F(UpdateFileSetTest, AFullDiskLosesNoOldFile) {
    // A 1500k disk mounted at media cannot hold all 300 new files, so the run runs out of space
    // part of the way through.
    const test::TinyFileSystem disk(dir / "media", "1500k");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    for (std::size_t i = 0; i < games.Size(); ++i)
        dir.Write("media/xbox/upd_xbox/" + games[i].l + ".upd", "old " + std::to_string(i));

    const BuildReport report = UpdateFileBuilder(MediaPaths(dir.Path()), games).WriteUpdateFiles();
    EXPECT_FALSE(report.completed);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_TRUE(report.messages[0].starts_with("Error: Unable to write update file: ")) << report.messages[0];
    std::size_t replaced = 0;
    // Counts the leading files that already hold their new bytes, which marks where the run
    // stopped.
    while (replaced < games.Size() && Read(FileOf(replaced)) == UpdateFileBuilder::UpdateFileBytes(games[replaced]))
        ++replaced;
    EXPECT_GT(replaced, 0u);
    EXPECT_LT(replaced, games.Size());
    // The error names the UGN of the first file that still holds its old bytes.
    EXPECT_TRUE(report.messages[0].find(games[replaced].l) != std::string::npos) << "stopped at the first file left";
    for (std::size_t i = replaced; i < games.Size(); ++i)
        EXPECT_EQ(Read(FileOf(i)), "old " + std::to_string(i)) << i;
    // The folder still holds exactly one file per game, and nothing is left beside it.
    EXPECT_EQ(FilesInFolder(), games.Size());
    EXPECT_EQ(BesideFolder(), (std::vector<std::string>{"upd_xbox"}));
}

} // namespace
} // namespace vantrel
