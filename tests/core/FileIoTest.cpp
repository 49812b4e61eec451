/*
 * Exercises the FileIo helpers. WriteFileAtomically takes either fixed bytes or a producer that
 * writes through a ByteWriter, and it puts the new contents in place only after the producer
 * finishes. It can also keep the previous contents under a backup name. ReadWholeFile tells a
 * folder apart from a missing path by error code. RemoveStaleFilesBeside deletes old leftovers of
 * cut-off writes. Each result is checked through an expected-style return whose error carries a
 * code and a message.
 */
#include "core/support/FileIo.h"

#include "support/TempDir.h"
#include "support/TinyFileSystem.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vantrel {
namespace {

TEST(FileIoTest, AFileWrittenInPiecesHoldsThemInOrder) {
    test::TempDir dir;
    // One 600 KiB piece follows 20000 small ones, so the test checks that many small writes and
    // one large write all land in call order.
    const std::string large(600 * 1024, 'x');
    std::string expected;
    ASSERT_TRUE(WriteFileAtomically(dir / "pieces.txt", [&](const ByteWriter& write) {
        for (int i = 0; i < 20000; ++i) {
            const std::string piece = std::to_string(i) + ",";
            write(piece);
            expected += piece;
        }
        write(large);
        write("end");
        expected += large + "end";
    }));
    EXPECT_EQ(dir.Read("pieces.txt"), expected);
}

TEST(FileIoTest, AProducerThatThrowsLeavesTheOldFileAlone) {
    test::TempDir dir;
    dir.Write("kept.txt", "old");
    // The producer throws after writing part of its output. The exception passes through, the old
    // contents stay, and the folder still holds one entry, so no scrap file was left beside the
    // target.
    EXPECT_THROW((void)WriteFileAtomically(dir / "kept.txt",
                                           [](const ByteWriter& write) {
                                               write("partial");
                                               throw std::runtime_error("stopped");
                                           }),
                 std::runtime_error);
    EXPECT_EQ(dir.Read("kept.txt"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileIoTest, AFolderIsNotReadAsAFile) {
    test::TempDir dir;
    const auto read = ReadWholeFile(dir.Path());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, ErrorCode::ReadFailed);
    EXPECT_EQ(ReadWholeFile(dir / "missing").error().code, ErrorCode::FileNotFound);
}

// The new contents replace the link's target in the target's own folder, and the link itself stays
// a link.
TEST(FileIoTest, ALinkIsFollowedAndItsTargetReplacedInItsOwnFolder) {
    test::TempDir dir;
    dir.Write("elsewhere/Vantrel.xml", "old");
    std::filesystem::create_symlink(dir / "elsewhere" / "Vantrel.xml", dir / "Vantrel.xml");
    ASSERT_TRUE(WriteFileAtomically(dir / "Vantrel.xml", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Vantrel.xml")) << "the link stays a link";
    EXPECT_EQ(dir.Read("elsewhere/Vantrel.xml"), "new");

    // A relative link to a file that does not exist yet resolves against the link's folder, so
    // later.txt is created next to it.
    std::filesystem::create_symlink("later.txt", dir / "pointing.txt");
    ASSERT_TRUE(WriteFileAtomically(dir / "pointing.txt", "made"));
    EXPECT_EQ(dir.Read("later.txt"), "made") << "a link to a file not made yet names where it goes";

    // A link that points at itself cannot be resolved, so the write fails with a message about
    // symbolic links and the link is untouched.
    std::filesystem::create_symlink("loop.txt", dir / "loop.txt");
    const auto looping = WriteFileAtomically(dir / "loop.txt", "lost");
    ASSERT_FALSE(looping);
    EXPECT_NE(looping.error().message.find("symbolic links"), std::string::npos) << looping.error().message;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "loop.txt"));
}

// Wraps fixed text as a producer for the overloads of WriteFileAtomically that also take a backup
// path.
std::function<void(const ByteWriter&)> Bytes(std::string text) {
    return [text = std::move(text)](const ByteWriter& write) { write(text); };
}

std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// A save that failed at its last step leaves the backup a second name of the file itself.
TEST(FileIoTest, ABackupThatIsTheFileAlreadyIsLeftAsItIs) {
    test::TempDir dir;
    dir.Write("Vantrel.xml", "old");
    // The hard link makes the backup and the file one file. Afterwards the backup must still read
    // old, so it was separated from the new contents.
    std::filesystem::create_hard_link(dir / "Vantrel.xml", dir / "Vantrel.xml.bak");
    ASSERT_TRUE(WriteFileAtomically(dir / "Vantrel.xml", dir / "Vantrel.xml.bak", Bytes("new")));
    EXPECT_EQ(dir.Read("Vantrel.xml"), "new");
    EXPECT_EQ(dir.Read("Vantrel.xml.bak"), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "no scrap left";
}

// Where the backup cannot be a second name of the file, here because it lies on another file
// system, it is a copy; a copy that does not fit calls the replacement off.
TEST(FileIoTest, ABackupOnAnotherFileSystemIsACopyAndACopyThatDoesNotFitStopsTheWrite) {
    test::TempDir dir;
    test::TinyFileSystem other(dir / "other");
    if (!other.Mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
    // The backup name is a link into the small file system, so the backup lives at other/kept and
    // cannot share the file's data.
    std::filesystem::create_symlink(dir / "other" / "kept", dir / "Vantrel.xml.bak");
    const auto file = dir / "Vantrel.xml";
    const auto backup = dir / "Vantrel.xml.bak";
    // Each save keeps the previous contents as the backup, so after saving three the backup holds
    // two.
    for (const char* text : {"one", "two", "three"})
        ASSERT_TRUE(WriteFileAtomically(file, backup, Bytes(text))) << text;
    EXPECT_EQ(dir.Read("other/kept"), "two");
    EXPECT_TRUE(std::filesystem::is_symlink(backup)) << "the link stays a link";

    const std::string large(100 * 1024, 'x');
    ASSERT_TRUE(WriteFileAtomically(file, backup, Bytes(large)));
    EXPECT_EQ(dir.Read("other/kept"), "three");
    // The large save still fits its small backup. The next save would need a 100 KiB backup copy
    // on the small file system, which does not fit. That save is refused with both messages, and
    // the file keeps its large contents.
    const auto refused = WriteFileAtomically(file, backup, Bytes("four"));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find("cannot keep"), std::string::npos) << refused.error().message;
    EXPECT_NE(refused.error().message.find("No space left"), std::string::npos) << refused.error().message;
    EXPECT_EQ(dir.Read("Vantrel.xml"), large);
    EXPECT_EQ(dir.Read("other/kept"), "three");
    EXPECT_EQ(EntriesIn(dir / "other"), 1u) << "no scrap left";
    // The directory holds three entries, the file, the backup link and the mount folder, and the
    // small file system holds one. So no partial copy or temporary file stayed behind.
    EXPECT_EQ(EntriesIn(dir.Path()), 3u) << "no scrap left";
}

TEST(FileIoTest, OnlyOldFilesLeftBesideByCutOffWritesAreRemoved) {
    test::TempDir dir;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    // Only names ending in .tmp- plus exactly six letters or digits qualify, and they must also be
    // older than the limit. A well-formed but young file stays, and so do suffixes of seven or
    // five characters or one containing '!'.
    for (const char* name : {"Vantrel.xml.tmp-a1B2c3", "mygames.dat.tmp-ZZZZZZ", "Vantrel.xml.tmp-young1",
                             "Vantrel.xml", "notes.tmp-toolong", "notes.tmp-short", "x.tmp-ab!cde"}) {
        dir.Write(name, "bytes");
        if (std::string_view(name) != "Vantrel.xml.tmp-young1")
            std::filesystem::last_write_time(dir / name, old);
    }
    EXPECT_EQ(RemoveStaleFilesBeside(dir.Path(), std::chrono::minutes(10)), 2u);
    for (const char* gone : {"Vantrel.xml.tmp-a1B2c3", "mygames.dat.tmp-ZZZZZZ"})
        EXPECT_FALSE(std::filesystem::exists(dir / gone)) << gone;
    for (const char* kept :
         {"Vantrel.xml.tmp-young1", "Vantrel.xml", "notes.tmp-toolong", "notes.tmp-short", "x.tmp-ab!cde"})
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
    // A folder that does not exist gives zero removals, not an error.
    EXPECT_EQ(RemoveStaleFilesBeside(dir / "missing", std::chrono::minutes(10)), 0u);
}

} // namespace
} // namespace vantrel
