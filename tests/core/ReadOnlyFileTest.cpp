/*
 * Tests ReadOnlyFile, opened through Open, which returns either the file or an error carrying a
 * code and a message. ReadAt replaces the buffer with the bytes found from the offset, and it
 * answers true only when every requested byte was read. A missing file fails with FileNotFound,
 * and a folder fails with ReadFailed and a message saying it is a folder.
 */
#include "core/support/ReadOnlyFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ReadOnlyFileTest, ReadsAtOffsetsAndRefusesWhatTheFileDoesNotHold) {
    test::TempDir dir;
    const auto path = dir.Write("file.txt", "0123456789");
    auto file = ReadOnlyFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), 10u);
    struct Case {
        std::size_t offset;
        std::size_t length;
        bool complete;
        std::string bytes;
    };
    // With ten bytes, 8+5 reaches only "89" and answers false, and an offset of 12 yields nothing;
    // a zero-length read is complete.
    const Case cases[] = {{0, 10, true, "0123456789"}, {3, 4, true, "3456"}, {9, 1, true, "9"}, {0, 0, true, ""},
                          {8, 5, false, "89"},         {12, 1, false, ""}};
    // The buffer starts non-empty to show that each read replaces its contents, even a read of
    // nothing.
    std::string buffer = "left over from before";
    for (const Case& c : cases) {
        EXPECT_EQ(file->ReadAt(c.offset, c.length, buffer), c.complete) << c.offset << "+" << c.length;
        EXPECT_EQ(buffer, c.bytes) << c.offset << "+" << c.length;
    }
}

TEST(ReadOnlyFileTest, AMissingFileAndAFolderAreRefused) {
    test::TempDir dir;
    const auto missing = ReadOnlyFile::Open(dir / "missing.txt");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ErrorCode::FileNotFound);
    const auto folder = ReadOnlyFile::Open(dir.Path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().code, ErrorCode::ReadFailed);
    EXPECT_NE(folder.error().message.find("is a folder"), std::string::npos);
}

} // namespace
} // namespace vantrel
