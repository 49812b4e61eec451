/*
 * Checks FlagPictures against the region table. Each index from 0 up to kCount must give a
 * distinct, non-null 16 by 16 pixmap, and indexes outside the table must give a null pixmap.
 * Chosen pixels must carry expected colours, and every picture must have a transparent top-left
 * corner.
 */
#include "gui/components/FlagPictures.h"

#include <QColor>
#include <QImage>
#include <climits>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(FlagPicturesTest, EveryRegionHasItsOwnSixteenBySixteenPicture) {
    std::vector<QImage> images;
    for (int index = 0; index < FlagPictures::kCount; ++index) {
        const QPixmap flag = FlagPictures::ForRegion(index);
        ASSERT_FALSE(flag.isNull()) << "region " << index;
        EXPECT_EQ(flag.size(), QSize(16, 16)) << "region " << index;
        // Converting every picture to one pixel format makes the pairwise comparison below compare
        // pixels rather than differing storage formats.
        images.push_back(flag.toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // Each unordered pair is compared once, because j starts after i; n pictures give n(n-1)/2
    // comparisons.
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << "regions " << i << " and " << j;
}

TEST(FlagPicturesTest, AnIndexOutsideTheTableHasNoPicture) {
    // 14 and 15 lie just past region 13, the last one the pixel table below checks. -1 and the int
    // extremes make the lookup reject both signs and overflow-sized values rather than index with
    // them.
    for (const int index : {-1, 14, 15, INT_MIN, INT_MAX})
        EXPECT_TRUE(FlagPictures::ForRegion(index).isNull()) << index;
}

// A few telling pixels of each flag, so that a picture in the wrong place of the table shows.
TEST(FlagPicturesTest, TheFlagsFollowTheRegionTableOrder) {
    // x and y are coordinates inside the 16 by 16 picture. colour is written as QColor::name()
    // gives it.
    struct Pixel {
        int region;
        int x;
        int y;
        const char* colour;
    };
    const Pixel pixels[] = {
        {0, 9, 10, "#012169"},  {0, 3, 4, "#e4002b"},   {1, 1, 7, "#d52b1e"},   {1, 5, 10, "#ffffff"},
        {2, 1, 3, "#c8102e"},   {2, 4, 10, "#ffffff"},  {3, 1, 7, "#002395"},   {3, 14, 7, "#ed2939"},
        {4, 7, 3, "#000000"},   {4, 7, 7, "#dd0000"},   {4, 7, 12, "#ffce00"},  {5, 7, 7, "#c8102e"},
        {5, 6, 3, "#ffffff"},   {6, 1, 7, "#009246"},   {6, 14, 7, "#ce2b37"},  {7, 7, 7, "#bc002d"},
        {7, 1, 3, "#ffffff"},   {8, 7, 3, "#ae1c28"},   {8, 7, 12, "#21468b"},  {9, 1, 3, "#ba0c2f"},
        {9, 4, 7, "#00205b"},   {10, 1, 7, "#006600"},  {10, 14, 7, "#ff0000"}, {11, 12, 3, "#aa151b"},
        {11, 12, 7, "#f1bf00"}, {12, 1, 3, "#006aa7"},  {12, 4, 10, "#fecc00"}, {13, 2, 4, "#3c3b6e"},
        {13, 12, 3, "#ffffff"}, {13, 12, 4, "#b22234"},
    };
    for (const Pixel& pixel : pixels) {
        const QImage image = FlagPictures::ForRegion(pixel.region).toImage();
        // QColor::name() returns lowercase "#rrggbb" without alpha, so the table's colours must be
        // written the same way to compare equal.
        EXPECT_EQ(image.pixelColor(pixel.x, pixel.y).name(), QLatin1String(pixel.colour))
            << "region " << pixel.region << " at " << pixel.x << "," << pixel.y;
    }
    // The corner pixel must be fully transparent in every picture, whatever colours the flag
    // itself uses.
    for (int index = 0; index < FlagPictures::kCount; ++index)
        EXPECT_EQ(FlagPictures::ForRegion(index).toImage().pixelColor(0, 0).alpha(), 0)
            << "region " << index << " is a flag on a clear ground";
}

} // namespace
} // namespace vantrel
