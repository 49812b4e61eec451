/*
 * Tests BoxArtThumbnails: TakePicture fits any picture to the 100 by 140 thumbnail size, and the
 * fixture checks how thumbnail files and their distribution copies under media/xbox are named,
 * loaded, compared and saved. Test pictures come from Noise, a fixed-seed random image, and
 * Halves, whose white and black halves show whether a picture was stretched, cut or padded.
 * SaveThumbnails is judged by the files it writes, the messages it returns and the changed flag it
 * leaves on each BoxArtPanel, while HasChanges decides whether the panels hold anything to save.
 */
#include "core/workbench/BoxArtThumbnails.h"

#include "core/imaging/JpegCodec.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <random>
#include <sys/mount.h>

namespace vantrel {
namespace {

RgbImage Noise(int width, int height) {
    RgbImage image(width, height);
    // The fixed seed gives every call the same pixels, so two Noise images of one size compare
    // equal.
    std::mt19937 random(11);
    for (std::uint8_t& byte : image.pixels)
        byte = static_cast<std::uint8_t>(random());
    return image;
}

// White on the left half, black on the right.
RgbImage Halves(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            std::fill_n(image.At(x, y), 3, 255);
    return image;
}

TEST(BoxArtTakePictureTest, APictureOfThumbnailSizeIsTakenUnchanged) {
    const RgbImage picture = Noise(100, 140);
    // A picture already 100 by 140 comes back as it was, and an empty picture stays empty.
    EXPECT_EQ(BoxArtThumbnails::TakePicture(picture), picture);
    EXPECT_TRUE(BoxArtThumbnails::TakePicture(RgbImage()).Empty());
}

TEST(BoxArtTakePictureTest, AnyOtherPictureFillsTheWholeThumbnail) {
    const struct {
        const char* name;
        int width, height;
    } cases[] = {
        {"twice the size", 200, 280}, {"wide", 300, 100},    {"tall", 50, 400},
        {"one row short", 100, 139},  {"large", 2000, 2800}, {"tiny", 2, 1},
    };
    for (const auto& source : cases) {
        SCOPED_TRACE(source.name);
        const RgbImage thumbnail = BoxArtThumbnails::TakePicture(Halves(source.width, source.height));
        ASSERT_EQ(thumbnail.width, 100);
        ASSERT_EQ(thumbnail.height, 140);
        // The picture's halves stay the thumbnail's halves: it is stretched, neither cut nor padded.
        for (int y : {0, 70, 139}) {
            // Column 10 of 100 lies in the white half and column 89 in the black one; checking the
            // top, middle and bottom rows shows the picture was neither cropped nor padded.
            EXPECT_EQ(thumbnail.At(10, y)[1], 255) << "left, row " << y;
            EXPECT_EQ(thumbnail.At(89, y)[1], 0) << "right, row " << y;
        }
    }
}

class BoxArtThumbnailsTest : public ::testing::Test {
protected:
    std::filesystem::path Thumbnail(std::string_view side) const {
        // Expected paths are spelled out here rather than taken from MediaPaths, so the naming
        // itself is checked.
        return dir / ("media/xbox/thumbnails/" + std::string(side) + "/" + id + ".jpg");
    }
    std::filesystem::path Copy(std::string_view side) const {
        return dir / ("media/xbox/upd_xbox_recent/thumbnails/" + std::string(side) + "/" + id + ".jpg");
    }
    void Store(std::string_view side, const RgbImage& picture) const {
        std::filesystem::create_directories(Thumbnail(side).parent_path());
        ASSERT_TRUE(JpegCodec::Save(Thumbnail(side), picture, 80));
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempDir dir;
    // The object under test uses a MediaPaths rooted at the test folder.
    BoxArtThumbnails thumbnails{MediaPaths(dir.Path())};
    const std::string id = test::MakeId(1);
};

TEST_F(BoxArtThumbnailsTest, FilesAreNamedAfterAWellFormedGameIdOnly) {
    EXPECT_EQ(thumbnails.ThumbnailFile(BoxArtSide::Front, id), Thumbnail("front"));
    EXPECT_EQ(thumbnails.ThumbnailFile(BoxArtSide::Back, id), Thumbnail("back"));
    EXPECT_EQ(thumbnails.DistributionCopy(BoxArtSide::Front, id), Copy("front"));
    EXPECT_EQ(thumbnails.DistributionCopy(BoxArtSide::Back, id), Copy("back"));
    // Every bad id has the wrong length or a character that is not allowed, such as 'g' or '/',
    // and yields no path for either kind of file.
    for (const std::string& bad :
         {std::string(), id.substr(1), id + "0", std::string("../../../../../../etc/passwd000000"),
          id.substr(0, 31) + "g", id.substr(0, 30) + "/x"}) {
        EXPECT_FALSE(thumbnails.ThumbnailFile(BoxArtSide::Front, bad)) << bad;
        EXPECT_FALSE(thumbnails.DistributionCopy(BoxArtSide::Back, bad)) << bad;
    }
}

TEST_F(BoxArtThumbnailsTest, LoadingShowsTheStoredThumbnailAtItsOwnSize) {
    Store("front", Noise(60, 80));
    // Only the thumbnail folder counts, not the distribution copies.
    std::filesystem::create_directories(Copy("back").parent_path());
    ASSERT_TRUE(JpegCodec::Save(Copy("back"), Noise(100, 140), 80));

    const RgbImage front = thumbnails.LoadThumbnail(BoxArtSide::Front, id);
    // The stored 60 by 80 file loads at its own size, not resized to the thumbnail size.
    EXPECT_EQ(front.width, 60);
    EXPECT_EQ(front.height, 80);
    EXPECT_TRUE(thumbnails.LoadThumbnail(BoxArtSide::Back, id).Empty());
}

TEST_F(BoxArtThumbnailsTest, LoadingShowsNothingForAnUndecodableFileOrABadId) {
    dir.Write("media/xbox/thumbnails/front/" + id + ".jpg", "not a picture");
    EXPECT_TRUE(thumbnails.LoadThumbnail(BoxArtSide::Front, id).Empty());
    Store("back", Noise(10, 10));
    // A valid JPEG stored under the malformed id x still loads as empty, because the id is
    // refused.
    dir.Write("media/xbox/thumbnails/back/x.jpg", Read(Thumbnail("back")));
    EXPECT_TRUE(thumbnails.LoadThumbnail(BoxArtSide::Back, "x").Empty());
}

TEST_F(BoxArtThumbnailsTest, TheQuestionIsAskedForChangedOrUnstoredPictures) {
    // A row asks when a shown picture has no stored thumbnail or a side is marked changed; a
    // stored thumbnail the panel does not show does not count.
    const struct {
        const char* name;
        bool frontPicture, frontStored, frontChanged;
        bool backPicture, backStored, backChanged;
        bool asks;
    } cases[] = {
        {"no pictures", false, false, false, false, false, false, false},
        {"pictures as stored", true, true, false, true, true, false, false},
        {"a stored thumbnail the panel does not show", false, true, false, false, true, false, false},
        {"a front picture not stored yet", true, false, false, false, false, false, true},
        {"a back picture not stored yet", true, true, false, true, false, false, true},
        {"a changed front", true, true, true, false, false, false, true},
        {"a changed back without a picture", false, false, false, false, false, true, true},
    };
    for (const auto& state : cases) {
        SCOPED_TRACE(state.name);
        // Removing media for each case keeps the thumbnails stored for one case out of the next.
        std::filesystem::remove_all(dir / "media");
        if (state.frontStored)
            Store("front", Noise(100, 140));
        if (state.backStored)
            Store("back", Noise(100, 140));
        const BoxArtPanel front{state.frontPicture ? Noise(100, 140) : RgbImage(), state.frontChanged};
        const BoxArtPanel back{state.backPicture ? Noise(100, 140) : RgbImage(), state.backChanged};
        EXPECT_EQ(thumbnails.HasChanges(id, front, back), state.asks);
    }
}

TEST_F(BoxArtThumbnailsTest, SavingWritesBothThumbnailsAndTheirDistributionCopies) {
    BoxArtPanel front{Noise(100, 140), true};
    BoxArtPanel back{Halves(100, 140), false}; // not stored yet, so written although unchanged
    EXPECT_EQ(thumbnails.SaveThumbnails(id, front, back), std::vector<std::string>{});
    // Both sides were written, so both carry changed afterward, including the back that was
    // unchanged.
    EXPECT_TRUE(front.changed);
    EXPECT_TRUE(back.changed);
    for (const char* side : {"front", "back"}) {
        SCOPED_TRACE(side);
        const auto stored = JpegCodec::Load(Thumbnail(side));
        ASSERT_TRUE(stored) << stored.error().message;
        EXPECT_EQ(stored->width, 100);
        EXPECT_EQ(stored->height, 140);
        // Each distribution copy is byte for byte the stored thumbnail.
        EXPECT_EQ(Read(Copy(side)), Read(Thumbnail(side)));
    }
    // Pixel (10, 70) of the saved back lies in the white half, so its first byte is still 255
    // after the JPEG round trip.
    EXPECT_EQ(JpegCodec::Load(Thumbnail("back"))->At(10, 70)[0], 255);
}

TEST_F(BoxArtThumbnailsTest, SavingLeavesSidesInOrderAndEmptySidesAlone) {
    // A stored front with an unchanged panel means the front is not written, and an empty back is
    // skipped although it is marked changed.
    dir.Write("media/xbox/thumbnails/front/" + id + ".jpg", "stored");
    BoxArtPanel front{Noise(100, 140), false};
    BoxArtPanel back{RgbImage(), true};
    EXPECT_EQ(thumbnails.SaveThumbnails(id, front, back), std::vector<std::string>{});
    EXPECT_EQ(Read(Thumbnail("front")), "stored");
    EXPECT_FALSE(std::filesystem::exists(Copy("front")));
    EXPECT_FALSE(std::filesystem::exists(Thumbnail("back")));
    EXPECT_FALSE(front.changed);
    EXPECT_TRUE(back.changed) << "flags of sides not written keep their values";
}

TEST_F(BoxArtThumbnailsTest, AFrontFolderThatCannotBeMadeStillLetsTheBackBeWritten) {
    // A file where the front folder belongs keeps that folder from being made; the message names
    // that path, the front's flag is cleared and the back is still written.
    dir.Write("media/xbox/thumbnails/front", "a file where the folder should be");
    BoxArtPanel front{Noise(100, 140), true};
    BoxArtPanel back{Noise(100, 140), true};
    EXPECT_EQ(thumbnails.SaveThumbnails(id, front, back),
              std::vector<std::string>{"Sorry, your front-side box art could not be saved because the following path "
                                       "is not writable:\r\n" +
                                       (dir / "media/xbox/thumbnails/front").string()});
    EXPECT_FALSE(front.changed);
    EXPECT_TRUE(back.changed);
    EXPECT_TRUE(JpegCodec::Load(Thumbnail("back")));
    EXPECT_FALSE(std::filesystem::exists(Copy("front")));
}

TEST_F(BoxArtThumbnailsTest, AFailingWriteLeavesTheOldThumbnailWhole) {
    const auto folder = Thumbnail("back").parent_path();
    std::filesystem::create_directories(folder);
    // Mounting a file system needs privileges the test may lack, so the test is skipped when it
    // fails.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "a file system cannot be mounted here: " << std::strerror(errno);
    // Taken off again whatever the outcome, so that no mount outlives the test.
    const std::unique_ptr<const char, void (*)(const char*)> unmount(folder.c_str(),
                                                                     [](const char* at) { ::umount(at); });
    // The old back is stored while the mount is writable; the remount to read-only then makes the
    // save fail.
    Store("back", Halves(100, 140));
    const std::string before = Read(Thumbnail("back"));
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);

    BoxArtPanel front{Noise(100, 140), true};
    BoxArtPanel back{Noise(100, 140), true};
    EXPECT_EQ(thumbnails.SaveThumbnails(id, front, back),
              std::vector<std::string>{"Sorry, your back-side box art could not be saved because the following path "
                                       "is not writable:\r\n" +
                                       folder.string()});
    // The failed write leaves the old thumbnail's bytes exactly as they were.
    EXPECT_EQ(Read(Thumbnail("back")), before);
    EXPECT_FALSE(back.changed);
    EXPECT_TRUE(front.changed);
    EXPECT_TRUE(JpegCodec::Load(Thumbnail("front")));
}

TEST_F(BoxArtThumbnailsTest, AFailedDistributionCopyIsNotReported) {
    // A file where the distribution folder belongs makes the copy fail, yet no message is returned
    // and the thumbnail is saved.
    dir.Write("media/xbox/upd_xbox_recent", "a file where the folder should be");
    BoxArtPanel front{Noise(100, 140), true};
    // A default BoxArtPanel holds no picture, so the back is left alone.
    BoxArtPanel back;
    EXPECT_EQ(thumbnails.SaveThumbnails(id, front, back), std::vector<std::string>{});
    EXPECT_TRUE(front.changed);
    EXPECT_TRUE(JpegCodec::Load(Thumbnail("front")));
}

TEST_F(BoxArtThumbnailsTest, ABadGameIdWritesNothing) {
    BoxArtPanel front{Noise(100, 140), true};
    BoxArtPanel back{Noise(100, 140), true};
    // Replacing the first three characters with "../" keeps the length but adds path characters.
    const std::string bad = "../" + id.substr(3);
    // Each side reports the invalid id, both flags end up cleared, and no media folder is created.
    EXPECT_EQ(thumbnails.SaveThumbnails(bad, front, back),
              (std::vector<std::string>{
                  "Sorry, your front-side box art could not be saved because the game id is not valid: " + bad,
                  "Sorry, your back-side box art could not be saved because the game id is not valid: " + bad}));
    EXPECT_FALSE(front.changed);
    EXPECT_FALSE(back.changed);
    EXPECT_FALSE(std::filesystem::exists(dir / "media"));
}

} // namespace
} // namespace vantrel
