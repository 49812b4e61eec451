/*
 * Checks Tmain: command-line switches, the starting flags, the debug checkpoint file, random UGN
 * and UPD values that skip those already in use, and loading and saving the XML database. Saves
 * must set an unreadable file aside, keep the replaced file as Vantrel.xml.bak, and change nothing
 * when the disk is read-only or full. The tests that need a mount are skipped where mounting is
 * not allowed.
 */
#include "core/app/Tmain.h"

#include "support/GameFixtures.h"
#include "support/TempDir.h"
#include "support/TinyFileSystem.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <sys/mount.h>

namespace vantrel {
namespace {

// A switch counts only with one leading / or - and the exact name in any letter case, and it may
// stand among other arguments.
TEST(TmainSwitchTest, SwitchesNeedAPrefixAndIgnoreLetterCase) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"/DEVMODE"}, true}, {{"-devmode"}, true},   {{"-DevMode", "x"}, true},
        {{"devmode"}, false}, {{"--devmode"}, false}, {{"-devmode1"}, false},
        {{}, false},          {{"/debug"}, false},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(Tmain::HasSwitch(arguments, "devmode"), expected) << ::testing::PrintToString(arguments);
}

class TmainTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(TmainTest, StartsWithTheDocumentedState) {
    Tmain main(dir.Path(), {"-devmode", "/Debug"});
    EXPECT_TRUE(main.DevMode);
    EXPECT_TRUE(main.DebugMode);
    EXPECT_EQ(main.Paths.ProgramFolder(), dir.Path());
    EXPECT_TRUE(main.ValueLists.has_value());
    EXPECT_FALSE(main.DatabaseLoaded);
    EXPECT_FALSE(main.DatabaseModified);
    EXPECT_TRUE(main.Games.Empty());

    // Without developer mode no ValueLists are made at all.
    Tmain plain(dir.Path(), {});
    EXPECT_FALSE(plain.DevMode);
    EXPECT_FALSE(plain.ValueLists.has_value());
}

TEST_F(TmainTest, CheckpointsAreWrittenOnlyInDebugMode) {
    Tmain quiet(dir.Path(), {});
    quiet.Checkpoint(7);
    EXPECT_FALSE(std::filesystem::exists(dir / "debug.txt"));

    Tmain debug(dir.Path(), {"-debug"});
    // Debug mode writes checkpoint 0 as soon as the object is built, and each Checkpoint
    // overwrites the file with its number and CRLF rather than appending.
    EXPECT_EQ(dir.Read("debug.txt"), "0\r\n");
    debug.Checkpoint(30);
    EXPECT_EQ(dir.Read("debug.txt"), "30\r\n");
}

TEST_F(TmainTest, NewIdsAreMd5DigitsAndAvoidIdsInUse) {
    Tmain main(dir.Path(), {"-devmode"});
    const std::regex idForm("[0-9a-f]{32}");
    main.SeedRandom(42);
    const std::string first = main.NewUGN();
    const std::string second = main.NewUGN();
    EXPECT_TRUE(std::regex_match(first, idForm)) << first;
    EXPECT_NE(first, second);

    // With the first id marked as in use, the same seed makes NewUGN pass over it and return the
    // next value drawn, which was the second id.
    main.ValueLists->UgnValues.Add(first);
    main.SeedRandom(42);
    EXPECT_EQ(main.NewUGN(), second);
}

TEST_F(TmainTest, NewUpdateNumbersAvoidNumbersInUse) {
    Tmain main(dir.Path(), {"-devmode"});
    main.SeedRandom(7);
    const std::string first = main.NewUPD();
    const std::string second = main.NewUPD();
    const int value = std::stoi(first);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 65534);
    // The value is plain decimal with no leading zeros or sign, since it survives a round trip
    // through to_string.
    EXPECT_EQ(std::to_string(value), first);

    main.ValueLists->UpdValues.Add(first);
    main.SeedRandom(7);
    EXPECT_EQ(main.NewUPD(), second);
}

TEST_F(TmainTest, LoadingSetsTheFlagsAndGathersValueListsInDeveloperMode) {
    TGameList games;
    games.Append(test::MakeGame(1));
    games.Append(test::MakeGame(2));
    Tmain main(dir.Path(), {"-devmode"});
    ASSERT_TRUE(main.SaveDatabase(games));
    // The flags are reset by hand after the save, so the load below must set DatabaseLoaded and
    // clear DatabaseModified itself.
    main.DatabaseLoaded = false;
    main.DatabaseModified = true;

    std::vector<std::pair<int, int>> progress;
    ASSERT_TRUE(main.LoadDatabase(main.Games, main.Paths.DatabaseFile(),
                                  [&](int position, int maximum) { progress.emplace_back(position, maximum); }));
    EXPECT_EQ(main.Games.Size(), 2u);
    EXPECT_TRUE(main.DatabaseLoaded);
    EXPECT_FALSE(main.DatabaseModified);
    // Progress is reported once before any game and once after each, with the game count as the
    // maximum: two games give (0,2), (1,2), (2,2).
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    // In developer mode the load gathers the games' ids, update numbers and publishers into
    // ValueLists.
    EXPECT_TRUE(main.ValueLists->UgnValues.Contains(test::MakeId(2)));
    EXPECT_TRUE(main.ValueLists->UpdValues.Contains("1001"));
    EXPECT_EQ(main.ValueLists->PublisherValues.Values(), (std::vector<std::string>{"Publisher 1", "Publisher 2"}));
    EXPECT_EQ(main.ValueLists->EsrbValues.Size(), 1u);
}

TEST_F(TmainTest, AnUnreadableDatabaseIsMovedAsideNotOverwritten) {
    // The XML stops inside an element, so it cannot be parsed.
    const std::string damaged = "<Vantrel ver=\"0.1\"><Game a=\"Lost\"";
    dir.Write("Vantrel.xml", damaged);
    Tmain main(dir.Path(), {});
    main.Games.Append(test::MakeGame(9));

    EXPECT_FALSE(main.LoadDatabase(main.Games, main.Paths.DatabaseFile()));
    EXPECT_EQ(main.Games.Size(), 1u) << "a failed load leaves the list alone";
    EXPECT_FALSE(main.DatabaseLoaded);

    // The save moves the damaged file to Vantrel.xml.unreadable, bytes unchanged, instead of
    // overwriting it, and SetAsideDatabase gives that path. A good save also counts as loaded.
    ASSERT_TRUE(main.SaveDatabase(main.Games));
    EXPECT_EQ(main.SetAsideDatabase(), dir / "Vantrel.xml.unreadable");
    EXPECT_EQ(dir.Read("Vantrel.xml.unreadable"), damaged);
    EXPECT_TRUE(main.DatabaseLoaded);

    TGameList reloaded;
    ASSERT_TRUE(main.LoadDatabase(reloaded, main.Paths.DatabaseFile()));
    EXPECT_EQ(reloaded[0], test::MakeGame(9));
}

TEST_F(TmainTest, ALoopingLinkAsTheDatabaseIsReportedAndSetAsideBeforeASave) {
    // The link points at itself, so following it loops. The name still exists, so
    // DatabaseFileExists reports true, and the load fails with a message about symbolic links.
    std::filesystem::create_symlink("Vantrel.xml", dir / "Vantrel.xml");
    Tmain main(dir.Path(), {});
    EXPECT_TRUE(main.DatabaseFileExists()) << "something is there, and loading says what";
    const auto loaded = main.LoadDatabase(main.Games, main.Paths.DatabaseFile());
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().message.find("symbolic links"), std::string::npos) << loaded.error().message;

    main.Games.Append(test::MakeGame(3));
    ASSERT_TRUE(main.SaveDatabase(main.Games));
    // The link itself, not a target, is set aside, and a regular file takes its name.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Vantrel.xml.unreadable"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Vantrel.xml"));
}

TEST_F(TmainTest, AMissingDatabaseIsNotSetAside) {
    Tmain main(dir.Path(), {});
    EXPECT_FALSE(main.LoadDatabase(main.Games, main.Paths.DatabaseFile()));
    ASSERT_TRUE(main.SaveDatabase(main.Games));
    EXPECT_TRUE(main.SetAsideDatabase().empty());
}

TEST_F(TmainTest, AReadOnlyDataFolderRefusesTheSaveAndKeepsTheDatabase) {
    const auto folder = dir / "readonly";
    std::filesystem::create_directories(folder);
    // A private tmpfs lets the folder be made read-only later; without permission to mount, the
    // test is skipped.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "a file system cannot be mounted here: " << std::strerror(errno);
    // Taken off again whatever the outcome, so that no mount outlives the test.
    const std::unique_ptr<const char, void (*)(const char*)> unmount(folder.c_str(),
                                                                     [](const char* at) { ::umount(at); });
    Tmain main(folder, {});
    main.Games.Append(test::MakeGame(1));
    ASSERT_TRUE(main.SaveDatabase(main.Games));
    const std::string before = dir.Read("readonly/Vantrel.xml");
    // After one good save the mount turns read-only, so the next save must fail and leave the
    // earlier file as it was.
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    main.Games.Append(test::MakeGame(2));
    const auto saved = main.SaveDatabase(main.Games);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find("Read-only file system"), std::string::npos) << saved.error().message;
    EXPECT_EQ(dir.Read("readonly/Vantrel.xml"), before);
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so the comparisons do not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(TmainTest, EachSaveKeepsTheDatabaseItReplacesAsBackup) {
    Tmain main(dir.Path(), {});
    std::vector<std::string> savedFiles;
    for (int seed : {1, 2, 3}) {
        main.Games.Append(test::MakeGame(seed));
        ASSERT_TRUE(main.SaveDatabase(main.Games)) << "save " << seed;
        // The first save has nothing to keep. Each later save leaves the previous save's bytes in
        // the backup, so after three saves the backup holds the two-game file.
        if (savedFiles.empty())
            EXPECT_FALSE(std::filesystem::exists(main.Paths.DatabaseBackupFile())) << "nothing to keep at first";
        else
            EXPECT_EQ(dir.Read("Vantrel.xml.bak"), savedFiles.back()) << "save " << seed;
        savedFiles.push_back(dir.Read("Vantrel.xml"));
    }
    TGameList kept;
    ASSERT_TRUE(XmlDatabase::Load(main.Paths.DatabaseBackupFile(), kept));
    EXPECT_EQ(kept.Size(), 2u);
    // Only the database and its backup remain, so a save leaves no temporary file behind.
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"Vantrel.xml", "Vantrel.xml.bak"})) << "no scrap";
}

TEST_F(TmainTest, ASaveThatDoesNotFitChangesNeitherTheDatabaseNorItsBackup) {
    test::TinyFileSystem disk(dir / "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
    Tmain main(dir / "disk", {});
    for (int seed : {1, 2}) {
        main.Games.Append(test::MakeGame(seed));
        ASSERT_TRUE(main.SaveDatabase(main.Games));
    }
    const std::string database = dir.Read("disk/Vantrel.xml");
    const std::string backup = dir.Read("disk/Vantrel.xml.bak");
    // 498 more games make the third save larger than the small disk can take.
    for (int seed = 3; seed <= 500; ++seed)
        main.Games.Append(test::MakeGame(seed));

    const auto saved = main.SaveDatabase(main.Games);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find("No space left"), std::string::npos) << saved.error().message;
    // After the failure, both the database and its backup are byte for byte as before, and no
    // other file remains.
    EXPECT_EQ(dir.Read("disk/Vantrel.xml"), database);
    EXPECT_EQ(dir.Read("disk/Vantrel.xml.bak"), backup);
    EXPECT_EQ(FileNames(dir / "disk"), (std::vector<std::string>{"Vantrel.xml", "Vantrel.xml.bak"})) << "no scrap";
}

} // namespace
} // namespace vantrel
