#include "core/support/FileIo.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vantrel {
namespace {

TEST(FileIoTest, AFileWrittenInPiecesHoldsThemInOrder) {
    test::TempDir dir;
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

} // namespace
} // namespace vantrel
