/*
 * Checks the small file helpers. FileSizeOf gives 0 for a missing file. IsJpegFile accepts the
 * four-byte header shown and rejects empty, one-byte, PNG-headed or missing files. ListFiles
 * returns only files, in the order shown, and an empty list for a missing folder. ShellCopy
 * overwrites an existing target and fails when the source is missing.
 */
#include "core/support/FileOperations.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(FileOperationsTest, SizesPicturesListsAndCopies) {
    test::TempDir dir;
    EXPECT_EQ(FileSizeOf(dir / "missing"), 0);
    EXPECT_EQ(FileSizeOf(dir.Write("five", "12345")), 5);

    EXPECT_FALSE(IsJpegFile(dir.Write("empty.jpg", "")));
    EXPECT_FALSE(IsJpegFile(dir.Write("short.jpg", "\xFF")));
    EXPECT_FALSE(IsJpegFile(dir.Write("png.jpg", "\x89PNG")));
    EXPECT_FALSE(IsJpegFile(dir / "missing.jpg"));
    EXPECT_TRUE(IsJpegFile(dir.Write("real.jpg", "\xFF\xD8\xFF\xE0")));

    dir.Write("list/b.upd", "");
    dir.Write("list/A.upd", "");
    dir.Write("list/c.txt", "");
    std::filesystem::create_directories(dir / "list" / "a-folder");
    EXPECT_EQ(ListFiles(dir / "list"), (std::vector<std::string>{"A.upd", "b.upd", "c.txt"}));
    EXPECT_TRUE(ListFiles(dir / "missing").empty());

    dir.Write("target.jpg", "old contents");
    EXPECT_TRUE(ShellCopy(dir / "real.jpg", dir / "target.jpg"));
    EXPECT_EQ(dir.Read("target.jpg"), "\xFF\xD8\xFF\xE0");
    EXPECT_FALSE(ShellCopy(dir / "missing", dir / "other"));
}

} // namespace
} // namespace vantrel
