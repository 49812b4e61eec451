/*
 * Tests JPEG encoding and decoding of RGB images. Encoded bytes are read back by libjpeg itself,
 * and their size, component count and quantisation tables are compared with those libjpeg chooses
 * at the same quality. Decoding failures carry an error code and libjpeg's reason, a picture cut
 * short still decodes at its full size, empty pictures aren't encoded, and Save and Load
 * round-trip through a file without leaving extra files in the folder.
 */
#include "core/imaging/JpegCodec.h"

#include "support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace vantrel {
namespace {

// A smooth picture, which JPEG keeps close to the original.
RgbImage Gradient(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.At(x, y);
            // x·255/width stays below 255 for x < width: at width 100, x = 99 gives 252.
            pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
            pixel[2] = 128;
        }
    return image;
}

// What libjpeg itself reads from the bytes: the header, with the quantisation tables the encoder
// chose from its quality.
struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<unsigned> luminance;
    std::vector<unsigned> chrominance;
};

// A table slot libjpeg left unset gives an empty vector, which then fails the comparison with the
// expected table. DCTSIZE2 is the 64 entries of an 8×8 block.
std::vector<unsigned> TableValues(const JQUANT_TBL* table) {
    return table ? std::vector<unsigned>(table->quantval, table->quantval + DCTSIZE2) : std::vector<unsigned>{};
}

JpegHeader ReadHeader(const std::string& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // libjpeg's standard error manager ends the process on bad data, so this helper is only given
    // bytes the codec itself produced.
    jpeg_read_header(&info, TRUE);
    // Slot 0 holds the luminance table and slot 1 the chrominance table, as libjpeg's defaults set
    // them up for colour pictures.
    JpegHeader header{static_cast<int>(info.image_width), static_cast<int>(info.image_height), info.num_components,
                      TableValues(info.quant_tbl_ptrs[0]), TableValues(info.quant_tbl_ptrs[1])};
    jpeg_destroy_decompress(&info);
    return header;
}

// The tables libjpeg's encoder uses at a quality.
std::pair<std::vector<unsigned>, std::vector<unsigned>> TablesAtQuality(int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    info.in_color_space = JCS_RGB;
    info.input_components = 3;
    // jpeg_set_defaults reads in_color_space, so the colour space has to be set before this call;
    // the TRUE below keeps every table entry within baseline limits.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    auto tables = std::pair(TableValues(info.quant_tbl_ptrs[0]), TableValues(info.quant_tbl_ptrs[1]));
    jpeg_destroy_compress(&info);
    return tables;
}

int LargestDifference(const RgbImage& left, const RgbImage& right) {
    int largest = 0;
    // Assumes both pictures have the same size. The bytes are promoted to int before subtracting,
    // so abs sees the real signed difference.
    for (std::size_t i = 0; i < left.pixels.size(); ++i)
        largest = std::max(largest, std::abs(left.pixels[i] - right.pixels[i]));
    return largest;
}

TEST(JpegCodecTest, AThumbnailIsEncodedAtQuality80AndReadsBackAt100By140) {
    const RgbImage picture = Gradient(100, 140);
    const auto bytes = JpegCodec::Encode(picture, JpegCodec::kThumbnailQuality);
    ASSERT_TRUE(bytes) << bytes.error().message;

    const JpegHeader header = ReadHeader(*bytes);
    EXPECT_EQ(header.width, 100);
    EXPECT_EQ(header.height, 140);
    EXPECT_EQ(header.components, 3);
    // Equal tables show that kThumbnailQuality encodes at quality 80.
    const auto [luminance, chrominance] = TablesAtQuality(80);
    EXPECT_EQ(header.luminance, luminance);
    EXPECT_EQ(header.chrominance, chrominance);
    // The standard luminance table's first step, 16, at 40 % (quality 80 scales by 200 - 2·80).
    ASSERT_FALSE(header.luminance.empty());
    // libjpeg scales each entry as (16·40 + 50) / 100 = 690 / 100, which is 6 in integer division.
    EXPECT_EQ(header.luminance[0], 6u);
    EXPECT_NE(header.luminance, TablesAtQuality(75).first) << "libjpeg's default quality";

    const auto decoded = JpegCodec::Decode(*bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->width, 100);
    EXPECT_EQ(decoded->height, 140);
    // A smooth gradient survives compression within 8 levels per channel.
    EXPECT_LE(LargestDifference(*decoded, picture), 8);
}

TEST(JpegCodecTest, BrokenDataIsAnErrorWithLibjpegsReason) {
    const std::string valid = JpegCodec::Encode(Gradient(16, 16), 80).value();
    std::string tooLarge = valid;
    // The frame header's height and width, after the marker, its length and the sample precision:
    // 65280 each, within libjpeg's own limit of 65500.
    const std::size_t frame = tooLarge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // The height and width are two big-endian 16-bit fields, so the four bytes set both to 0xFF00.
    tooLarge.replace(frame + 5, 4, std::string("\xFF\x00\xFF\x00", 4));

    const struct {
        const char* name;
        std::string bytes;
        ErrorCode code;
    } cases[] = {
        {"nothing", "", ErrorCode::BadFormat},
        {"text", "this is not a picture", ErrorCode::BadFormat},
        {"a PNG signature", "\x89PNG\r\n\x1a\n", ErrorCode::BadFormat},
        {"the start marker alone", valid.substr(0, 2), ErrorCode::BadFormat},
        {"cut inside the header", valid.substr(0, 40), ErrorCode::BadFormat},
        {"a frame of 65280 x 65280", tooLarge, ErrorCode::TooLarge},
    };
    for (const auto& broken : cases) {
        const auto decoded = JpegCodec::Decode(broken.bytes);
        ASSERT_FALSE(decoded) << broken.name;
        EXPECT_EQ(decoded.error().code, broken.code) << broken.name;
        // The message must hold more than the fixed prefix, that is, a reason after it.
        EXPECT_GT(decoded.error().message.size(), std::string("JPEG decoding: ").size()) << broken.name;
    }
}

TEST(JpegCodecTest, APictureCutShortKeepsWhatWasDecoded) {
    // Large enough that the cut falls well inside the picture data, past the header and its tables.
    const std::string valid = JpegCodec::Encode(Gradient(400, 400), 80).value();
    // The view avoids copying; keeping two thirds of the bytes cuts into the scan data.
    const auto decoded = JpegCodec::Decode(std::string_view(valid).substr(0, valid.size() * 2 / 3));
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->width, 400);
    EXPECT_EQ(decoded->height, 400);
}

TEST(JpegCodecTest, AnEmptyPictureIsNotEncoded) {
    // A default-constructed picture and one of zero width are both refused.
    EXPECT_FALSE(JpegCodec::Encode(RgbImage(), 80));
    EXPECT_FALSE(JpegCodec::Encode(RgbImage(0, 5), 80));
}

TEST(JpegCodecTest, FilesAreWrittenWholeAndReadBack) {
    test::TempDir dir;
    const auto file = dir / "picture.jpg";
    // An earlier file of the same name must be replaced.
    dir.Write("picture.jpg", "old");
    ASSERT_TRUE(JpegCodec::Save(file, Gradient(30, 20), 80));
    const auto loaded = JpegCodec::Load(file);
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(loaded->width, 30);
    EXPECT_EQ(loaded->height, 20);
    // Only picture.jpg remains, so no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no scrap file left";

    EXPECT_EQ(JpegCodec::Load(dir / "missing.jpg").error().code, ErrorCode::FileNotFound);
    dir.Write("text.jpg", "not a picture");
    const auto text = JpegCodec::Load(dir / "text.jpg");
    ASSERT_FALSE(text);
    // The error message names the file it came from.
    EXPECT_NE(text.error().message.find("text.jpg"), std::string::npos) << text.error().message;
}

} // namespace
} // namespace vantrel
