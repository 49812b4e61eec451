#include "core/support/StagedFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>

namespace vantrel {
namespace {

class StagedFolderTest : public ::testing::Test {
protected:
    StagedFolderTest() {
        dir.Write("set/replaced", "old");
        dir.Write("set/kept", "kept");
    }

    // Every name in the test's folder, recursively, with the bytes of the files.
    std::map<std::string, std::string> Everything() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
            const std::string name = std::filesystem::relative(entry.path(), dir.Path()).string();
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
    ASSERT_TRUE(staged.Add("replaced", "second"));
    ASSERT_TRUE(staged.Commit());
    EXPECT_EQ(Everything(),
              (std::map<std::string, std::string>{
                  {"set", "<folder>"}, {"set/added", "added"}, {"set/kept", "kept"}, {"set/replaced", "second"}}));
    EXPECT_TRUE(staged.Commit()) << "nothing is left to commit";
    EXPECT_EQ(dir.Read("set/added"), "added");
}

TEST_F(StagedFolderTest, OnlyAFolderThatIsNotEmptyBlocksAName) {
    dir.Write("set/full/inside", "x");
    std::filesystem::create_directory(dir / "set/empty");
    const StagedFolder staged(dir / "set");
    EXPECT_TRUE(staged.Blocked("full"));
    EXPECT_FALSE(staged.Blocked("empty"));
    EXPECT_FALSE(staged.Blocked("replaced"));
    EXPECT_FALSE(staged.Blocked("missing"));
}

TEST_F(StagedFolderTest, ANameThatCannotBeAddedFailsWithoutTouchingTheFolder) {
    const auto before = Everything();
    StagedFolder staged(dir / "set");
    ASSERT_TRUE(staged.Add("fine", "x"));
    const auto failed = staged.Add("no-such-folder/file", "x");
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().message.starts_with((dir / "set/no-such-folder/file").string()))
        << failed.error().message;
    ASSERT_TRUE(staged.Commit());
    auto expected = before;
    expected["set/fine"] = "x";
    EXPECT_EQ(Everything(), expected);
}

} // namespace
} // namespace vantrel
