/*
 * Tests StagedFolder, which gathers files for one folder and changes that folder only when Commit
 * succeeds. The fixture seeds set/replaced and set/kept. Everything snapshots the whole temporary
 * tree as a map from relative name to file bytes, so each test compares the tree before and after
 * instead of probing single files. The cases cover dropping an uncommitted set, which names count
 * as blocked, an Add that fails, and the clean-up of .tmp- folders lying beside the set.
 */
#include "core/support/StagedFolder.h"

#include "support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>

namespace vantrel {
namespace {

class StagedFolderTest : public ::testing::Test {
protected:
    // Two files, so a test can tell a name the set overwrites from one it must leave alone.
    StagedFolderTest() {
        dir.Write("set/replaced", "old");
        dir.Write("set/kept", "kept");
    }

    // Every name in the test's folder, recursively, with the bytes of the files.
    std::map<std::string, std::string> Everything() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
            const std::string name = std::filesystem::relative(entry.path(), dir.Path()).string();
            // Folders get a marker instead of bytes, so an empty folder or a stray staging folder
            // still changes the snapshot.
            found[name] = entry.is_regular_file() ? dir.Read(name) : "<folder>";
        }
        return found;
    }

    test::TempDir dir;
};

TEST_F(StagedFolderTest, TheFolderChangesOnlyWhenCommitted) {
    const auto before = Everything();
    {
        StagedFolder staged(dir / "set");
        ASSERT_TRUE(staged.Add("replaced", "new"));
        ASSERT_TRUE(staged.Add("added", "added"));
        EXPECT_EQ(Everything().count("set/added"), 0u);
        EXPECT_EQ(dir.Read("set/replaced"), "old");
    }
    EXPECT_EQ(Everything(), before) << "a set not committed leaves nothing behind";

    StagedFolder staged(dir / "set");
    ASSERT_TRUE(staged.Add("replaced", "first"));
    ASSERT_TRUE(staged.Add("added", "added"));
    // Adding a name twice keeps the last bytes, so the committed file reads second.
    ASSERT_TRUE(staged.Add("replaced", "second"));
    ASSERT_TRUE(staged.Commit());
    EXPECT_EQ(Everything(),
              (std::map<std::string, std::string>{
                  {"set", "<folder>"}, {"set/added", "added"}, {"set/kept", "kept"}, {"set/replaced", "second"}}));
    // A second Commit with nothing pending still succeeds and leaves the committed files in place.
    EXPECT_TRUE(staged.Commit()) << "nothing is left to commit";
    EXPECT_EQ(dir.Read("set/added"), "added");
}

TEST_F(StagedFolderTest, OnlyAFolderThatIsNotEmptyBlocksAName) {
    dir.Write("set/full/inside", "x");
    std::filesystem::create_directory(dir / "set/empty");
    const StagedFolder staged(dir / "set");
    // Only a folder holding something blocks its name; an empty folder, an ordinary file and a
    // missing name do not.
    EXPECT_TRUE(staged.Blocked("full"));
    EXPECT_FALSE(staged.Blocked("empty"));
    EXPECT_FALSE(staged.Blocked("replaced"));
    EXPECT_FALSE(staged.Blocked("missing"));
}

TEST_F(StagedFolderTest, ANameThatCannotBeAddedFailsWithoutTouchingTheFolder) {
    const auto before = Everything();
    StagedFolder staged(dir / "set");
    ASSERT_TRUE(staged.Add("fine", "x"));
    // The missing subfolder makes this Add fail with a message that starts with the full target
    // path, while the earlier Add still commits alone.
    const auto failed = staged.Add("no-such-folder/file", "x");
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().message.starts_with((dir / "set/no-such-folder/file").string()))
        << failed.error().message;
    ASSERT_TRUE(staged.Commit());
    auto expected = before;
    expected["set/fine"] = "x";
    EXPECT_EQ(Everything(), expected);
}

TEST_F(StagedFolderTest, WhatACrashLeftBesideTheFolderGoesWithTheNextSet) {
    // The leftovers are aged two hours so the clean-up treats them as stale; set.tmp-ghi789 keeps
    // its fresh time and must survive.
    const auto hoursAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    for (const char* name : {"set.tmp-abc123/file", "set.tmp-def456-old/file", "set.tmp-ghi789/file",
                             "set.tmp-too-long-name/file", "other.tmp-abc123/file", "set.tmp-abc123/notes/mine"})
        dir.Write(name, "x");
    for (const char* name : {"set.tmp-abc123", "set.tmp-def456-old", "set.tmp-too-long-name", "other.tmp-abc123"})
        std::filesystem::last_write_time(dir / name, hoursAgo);

    StagedFolder staged(dir / "set");
    ASSERT_TRUE(staged.Add("added", "added"));
    ASSERT_TRUE(staged.Commit());
    EXPECT_FALSE(std::filesystem::exists(dir / "set.tmp-abc123"));
    // The notes folder inside set.tmp-abc123 is expected back inside set after the commit, not
    // deleted along with the leftover.
    EXPECT_EQ(dir.Read("set/notes/mine"), "x") << "a folder moved over before the swap goes back";
    EXPECT_FALSE(std::filesystem::exists(dir / "set.tmp-def456-old"));
    EXPECT_TRUE(std::filesystem::exists(dir / "set.tmp-ghi789/file")) << "one changed lately may be in use";
    EXPECT_TRUE(std::filesystem::exists(dir / "set.tmp-too-long-name/file")) << "not a name of ours";
    EXPECT_TRUE(std::filesystem::exists(dir / "other.tmp-abc123/file")) << "beside another folder";
}

} // namespace
} // namespace vantrel
