/*
 * Tests AtomicFileBatch, which stages bytes for target files with Add and puts them in place with
 * Commit, or in runs started early with CommitAddedInBackground. Each test works in a fresh
 * TempDir and then checks the folder's contents, counting its entries with EntriesIn so that a
 * leftover temporary file would show. The cases cover that targets do not change before the
 * commit, that a dropped batch leaves only what a started run put in place, that a later Add of
 * one target wins, that a failing file stops everything after it, and that a replaced file keeps
 * its mode.
 */
#include "core/support/AtomicFileBatch.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vantrel {
namespace {

// Counts every entry directly in the folder, files and subfolders alike, without recursing, so a
// staged temporary file lying beside the targets raises the count.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(AtomicFileBatchTest, TargetsChangeOnlyWhenTheBatchIsCommitted) {
    test::TempDir dir;
    dir.Write("old.txt", "old bytes");
    ::chmod((dir / "old.txt").c_str(), 0600);
    AtomicFileBatch batch;
    ASSERT_TRUE(batch.Add(dir / "old.txt", "new bytes"));
    ASSERT_TRUE(batch.Add(dir / "new.txt", "fresh"));
    // Add alone leaves the targets untouched: the old file keeps its bytes and the new one does
    // not exist yet.
    EXPECT_EQ(dir.Read("old.txt"), "old bytes");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));

    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(dir.Read("old.txt"), "new bytes");
    EXPECT_EQ(dir.Read("new.txt"), "fresh");
    EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "no temporary file is left";
    struct stat status {};
    ASSERT_EQ(::stat((dir / "old.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u) << "a replaced file keeps its mode";
    ASSERT_EQ(::stat((dir / "new.txt").c_str(), &status), 0);
    // A target the batch creates gets 0644, unlike the 0600 kept on the replaced file.
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST(AtomicFileBatchTest, ABatchNotCommittedLeavesNothingBehind) {
    test::TempDir dir;
    dir.Write("kept.txt", "kept");
    {
        AtomicFileBatch batch;
        ASSERT_TRUE(batch.Add(dir / "kept.txt", "replacement"));
        ASSERT_TRUE(batch.Add(dir / "other.txt", "other"));
    }
    // Leaving the scope destroyed the batch without a Commit, so the existing target keeps its
    // bytes and it is the only entry left.
    EXPECT_EQ(dir.Read("kept.txt"), "kept");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Files put in place in the background and those committed after them end up as if all had been
// renamed in the order added: a target added twice holds its later bytes.
TEST(AtomicFileBatchTest, RunsInTheBackgroundKeepTheOrderOfTheBatch) {
    test::TempDir dir;
    AtomicFileBatch batch;
    ASSERT_TRUE(batch.Add(dir / "first", "1"));
    ASSERT_TRUE(batch.Add(dir / "twice", "early"));
    // Starts putting first and the early bytes of twice in place; the batch still takes further
    // Add calls afterward.
    batch.CommitAddedInBackground();
    ASSERT_TRUE(batch.Add(dir / "twice", "late"));
    ASSERT_TRUE(batch.Add(dir / "last", "3"));
    batch.CommitAddedInBackground();
    ASSERT_TRUE(batch.Add(dir / "after", "4"));
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(dir.Read("first"), "1");
    // twice was added again after the first background run, so the later bytes are what it holds.
    EXPECT_EQ(dir.Read("twice"), "late");
    EXPECT_EQ(dir.Read("last"), "3");
    EXPECT_EQ(dir.Read("after"), "4");
    EXPECT_EQ(EntriesIn(dir.Path()), 4u);
}

// A file that cannot be put in place stops the batch there, whether at the commit or in a run in
// the background: the files before it are in place, and neither it nor any file after it, in that
// run or a later one, is; no temporary file is left.
TEST(AtomicFileBatchTest, AFileThatCannotBePutInPlaceStopsTheRest) {
    for (const bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "in the background" : "at the commit");
        test::TempDir dir;
        // Writing a file inside second makes second a folder, so putting the file second in place
        // must fail.
        dir.Write("second/blocker", "a folder stands where the file belongs");
        AtomicFileBatch batch;
        ASSERT_TRUE(batch.Add(dir / "first", "1"));
        ASSERT_TRUE(batch.Add(dir / "second", "2"));
        ASSERT_TRUE(batch.Add(dir / "third", "3"));
        // In the background variant the failing file falls in the first run and fourth in a second
        // one, which shows that the failure also cancels later runs.
        if (inBackground)
            batch.CommitAddedInBackground();
        ASSERT_TRUE(batch.Add(dir / "fourth", "4"));
        if (inBackground)
            batch.CommitAddedInBackground();
        ASSERT_TRUE(batch.Add(dir / "fifth", "5"));
        const auto committed = batch.Commit();
        ASSERT_FALSE(committed);
        // index is the zero-based position of the failing file in the order added: first is 0,
        // second is 1.
        EXPECT_EQ(committed.error().index, 1u);
        EXPECT_EQ(committed.error().error.code, ErrorCode::WriteFailed);
        EXPECT_NE(committed.error().error.message.find((dir / "second").string()), std::string::npos);
        EXPECT_EQ(dir.Read("first"), "1");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "second"));
        for (const char* dropped : {"third", "fourth", "fifth"})
            EXPECT_FALSE(std::filesystem::exists(dir / dropped)) << dropped;
        // The two entries are first and the second folder; nothing staged for third, fourth or
        // fifth remains.
        EXPECT_EQ(EntriesIn(dir.Path()), 2u);
    }
}

TEST(AtomicFileBatchTest, ARunStartedIsPutInPlaceEvenWhenTheBatchIsDropped) {
    test::TempDir dir;
    {
        AtomicFileBatch batch;
        ASSERT_TRUE(batch.Add(dir / "started", "in place"));
        // pending is added after the run started, so only started belongs to that run.
        batch.CommitAddedInBackground();
        ASSERT_TRUE(batch.Add(dir / "pending", "dropped"));
    }
    EXPECT_EQ(dir.Read("started"), "in place");
    EXPECT_FALSE(std::filesystem::exists(dir / "pending"));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFileBatchTest, AFileThatCannotBeWrittenIsReportedAtOnce) {
    test::TempDir dir;
    AtomicFileBatch batch;
    // Add reports WriteFailed at once when the target's folder does not exist, before any Commit.
    const auto added = batch.Add(dir / "missing-folder" / "file", "bytes");
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().code, ErrorCode::WriteFailed);
    // The failed Add leaves nothing in the batch, so the Commit succeeds.
    EXPECT_TRUE(batch.Commit()) << "an empty batch commits";
}

} // namespace
} // namespace vantrel
