/*
 * Tests reading the width and height a JPEG declares from its file without decoding the picture.
 * Known fixtures give their sizes, while empty, truncated, garbage, non-JPEG and missing files
 * give no size.
 */
#include "core/imaging/JpegImageSize.h"

#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(JpegImageSizeTest, ReadsTheSizeAPictureDeclares) {
    const struct {
        const char* fixture;
        int width;
        int height;
    } cases[] = {{"research/front.jpg", 100, 12}, {"research/back.jpg", 12, 140}};
    for (const auto& c : cases) {
        const std::optional<ImageSize> size = ReadJpegImageSize(test::TestData(c.fixture));
        ASSERT_TRUE(size) << c.fixture;
        EXPECT_EQ(size->width, c.width) << c.fixture;
        EXPECT_EQ(size->height, c.height) << c.fixture;
    }
}

TEST(JpegImageSizeTest, FilesThatAreNoJpegPictureHaveNoSize) {
    const std::string picture = test::ReadTestData("research/front.jpg");
    test::TempDir folder;
    const std::pair<const char*, std::string> files[] = {
        {"empty.jpg", ""},
        {"marker-only.jpg", "\xFF\xD8"},
        {"garbage.jpg", "\xFF\xD8 this is no picture at all"},
        {"cut.jpg", picture.substr(0, 40)},
        {"page.jpg", "<html>404</html>"},
    };
    for (const auto& [name, bytes] : files)
        EXPECT_FALSE(ReadJpegImageSize(folder.Write(name, bytes))) << name;
    // A file that doesn't exist also yields no size rather than an error.
    EXPECT_FALSE(ReadJpegImageSize(folder / "missing.jpg"));
}

} // namespace
} // namespace vantrel
