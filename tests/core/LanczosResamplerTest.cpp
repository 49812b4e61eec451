#include "core/imaging/LanczosResampler.h"

#include "core/support/HelperThread.h"

#include <future>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace vantrel {
namespace {

// A picture whose pixels all have the colour.
RgbImage Plain(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    RgbImage image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
        image.pixels[i] = red;
        image.pixels[i + 1] = green;
        image.pixels[i + 2] = blue;
    }
    return image;
}

RgbImage Noise(int width, int height, unsigned seed) {
    RgbImage image(width, height);
    std::mt19937 random(seed);
    for (std::uint8_t& byte : image.pixels)
        byte = static_cast<std::uint8_t>(random());
    return image;
}

TEST(LanczosResamplerTest, TheKernelIsSincTimesTheWidenedSinc) {
    // sinc(0.5)·sinc(1/6) = (2/π)·(3/π) = 6/π², and so on.
    const std::pair<double, double> cases[] = {
        {0.0, 1.0},       {0.5, 0.6079271}, {-0.5, 0.6079271}, {1.0, 0.0},  {1.5, -0.1350949},
        {2.5, 0.0243171}, {2.999, 0.0},     {3.0, 0.0},        {-4.0, 0.0},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_NEAR(LanczosResampler::Kernel(x), expected, 1e-6) << "x = " << x;
}

TEST(LanczosResamplerTest, APlainPictureStaysPlainAtAnySize) {
    const struct {
        int fromWidth, fromHeight, toWidth, toHeight;
    } cases[] = {
        {7, 5, 100, 140}, {300, 100, 100, 140}, {1, 1, 3, 7}, {9, 9, 2, 3}, {2, 600, 1, 1},
    };
    for (const auto& size : cases) {
        const RgbImage resized =
            LanczosResampler::Resize(Plain(size.fromWidth, size.fromHeight, 37, 150, 220), size.toWidth, size.toHeight);
        EXPECT_EQ(resized, Plain(size.toWidth, size.toHeight, 37, 150, 220))
            << size.fromWidth << "x" << size.fromHeight << " to " << size.toWidth << "x" << size.toHeight;
    }
}

// One line of the picture, worked out by hand from the kernel: output pixel o is centred at
// (o + 0.5)·scale in source coordinates, source pixel i at i + 0.5; a shrink by s widens the kernel
// by s; only taps inside the picture count, their weights divided by their sum. For example the
// step 0, 255 doubled: pixel 1 is centred at 0.75, so its weights are L(-0.25) = 0.89007 and
// L(0.75) = 0.27019, giving 255·0.27019 / 1.16026 = 59.38; pixel 0 comes out at -44.7, clamped.
struct LineCase {
    const char* name;
    std::vector<std::uint8_t> red;
    std::vector<std::uint8_t> expectedRed;
    std::vector<std::uint8_t> green;
    std::vector<std::uint8_t> expectedGreen;
};

const LineCase kLineCases[] = {
    {"a step doubled", {0, 255}, {0, 59, 196, 255}, {255, 0}, {255, 196, 59, 0}},
    // Taps beyond the edge are dropped, not replaced by the edge pixel: with the edge repeated, the
    // first pixel would come out at 127.5 instead of 120.75.
    {"an edge column halved", {255, 0, 0, 0, 0, 0}, {121, 0, 4}, {0, 255, 255, 255, 255, 255}, {134, 255, 251}},
    {"an edge column quartered", {255, 0, 0, 0}, {118, 0}, {0, 0, 0, 255}, {0, 118}},
    {"three pixels to five", {10, 200, 30}, {0, 90, 200, 105, 5}, {7, 7, 7}, {7, 7, 7, 7, 7}},
};

// The same line as a row of a picture two lines high, or as a column of one two pixels wide; blue is
// plain throughout.
RgbImage LinePicture(const LineCase& line, bool asColumn) {
    const int length = static_cast<int>(line.red.size());
    RgbImage image = asColumn ? RgbImage(2, length) : RgbImage(length, 2);
    for (int across = 0; across < 2; ++across)
        for (int along = 0; along < length; ++along) {
            std::uint8_t* pixel = asColumn ? image.At(across, along) : image.At(along, across);
            pixel[0] = line.red[along];
            pixel[1] = line.green[along];
            pixel[2] = 99;
        }
    return image;
}

TEST(LanczosResamplerTest, LinesMatchTheirHandWorkedValuesAlongEitherAxis) {
    for (const LineCase& line : kLineCases) {
        for (bool asColumn : {false, true}) {
            SCOPED_TRACE(std::string(line.name) + (asColumn ? " as a column" : " as a row"));
            const int length = static_cast<int>(line.expectedRed.size());
            const RgbImage resized = asColumn ? LanczosResampler::Resize(LinePicture(line, true), 2, length)
                                              : LanczosResampler::Resize(LinePicture(line, false), length, 2);
            for (int across = 0; across < 2; ++across)
                for (int along = 0; along < length; ++along) {
                    const std::uint8_t* pixel = asColumn ? resized.At(across, along) : resized.At(along, across);
                    EXPECT_EQ(pixel[0], line.expectedRed[along]) << "red at " << along;
                    EXPECT_EQ(pixel[1], line.expectedGreen[along]) << "green at " << along;
                    EXPECT_EQ(pixel[2], 99) << "blue at " << along;
                }
        }
    }
}

TEST(LanczosResamplerTest, BothAxesAtOnceMultiplyTheirWeights) {
    // The step doubled across and the edge column halved down: each pixel is the product of the two
    // lines' weights, so pixel (1, 0) is 255 · (59.38 / 255) · (120.75 / 255) = 28.1.
    RgbImage image(2, 6);
    image.At(1, 0)[0] = 255;
    const RgbImage resized = LanczosResampler::Resize(image, 4, 3);
    const std::uint8_t expected[3][4] = {{0, 28, 93, 142}, {3, 0, 0, 0}, {0, 1, 3, 5}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(resized.At(x, y)[0], expected[y][x]) << "at " << x << "," << y;
}

TEST(LanczosResamplerTest, TheSameSizeGivesThePictureBack) {
    const RgbImage picture = Noise(13, 7, 5);
    EXPECT_EQ(LanczosResampler::Resize(picture, 13, 7), picture);
}

TEST(LanczosResamplerTest, SharingTheRowsWithTheHelperThreadChangesNoPixel) {
    // Large enough to be shared, with an odd number of rows so that the halves differ.
    const RgbImage picture = Noise(600, 801, 9);
    const RgbImage shared = LanczosResampler::Resize(picture, 100, 141);

    // With the helper held by another job, this thread does every row itself.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto busy = HelperThread::Shared().TryStart([released] { released.wait(); });
    ASSERT_TRUE(busy);
    const RgbImage alone = LanczosResampler::Resize(picture, 100, 141);
    release.set_value();
    busy->Wait();
    EXPECT_EQ(shared, alone);
}

TEST(LanczosResamplerTest, NothingComesOfAnEmptyPictureOrSize) {
    EXPECT_TRUE(LanczosResampler::Resize(RgbImage(), 100, 140).Empty());
    EXPECT_TRUE(LanczosResampler::Resize(Plain(4, 4, 1, 2, 3), 0, 140).Empty());
    EXPECT_TRUE(LanczosResampler::Resize(Plain(4, 4, 1, 2, 3), 100, -1).Empty());
}

} // namespace
} // namespace vantrel
