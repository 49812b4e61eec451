// A JPEG picture as a stored thumbnail or a chosen box-art file may hold it, decoded as the entry
// editor decodes it and brought to thumbnail size.
//
// Each input must keep these promises, and the run stops on the first one broken:
// - decoding gives a picture within the size limit whose bytes are exactly width x height x 3, or
//   fails as damaged or as too large;
// - a decoded picture encodes at quality 80 and decodes again at the same size;
// - a decoded picture of at most a million pixels becomes a 100 x 140 thumbnail.

#include "core/imaging/JpegCodec.h"
#include "core/workbench/BoxArtThumbnails.h"
#include "fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantrel::fuzz {
namespace {

// Larger pictures decode within the limit but would make every run slow to resample.
constexpr long kResampledPixels = 1000 * 1000;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "jpeg_decode: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string SizeOf(const RgbImage& picture) {
    return std::to_string(picture.width) + " x " + std::to_string(picture.height);
}

void CheckDecoded(const RgbImage& picture) {
    const long pixels = static_cast<long>(picture.width) * picture.height;
    if (picture.Empty() || pixels > JpegCodec::kMaxPixels)
        Fail("a picture of " + SizeOf(picture) + " was decoded");
    if (picture.pixels.size() != static_cast<std::size_t>(pixels) * 3)
        Fail("a picture of " + SizeOf(picture) + " holds " + std::to_string(picture.pixels.size()) + " bytes");
}

void CheckEncodedAgain(const RgbImage& picture) {
    const auto bytes = JpegCodec::Encode(picture, JpegCodec::kThumbnailQuality);
    if (!bytes)
        Fail("a decoded picture of " + SizeOf(picture) + " does not encode: " + bytes.error().message);
    const auto again = JpegCodec::Decode(*bytes);
    if (!again || again->width != picture.width || again->height != picture.height)
        Fail("a picture of " + SizeOf(picture) + " encoded does not decode at its size");
}

void CheckThumbnail(const RgbImage& picture) {
    if (static_cast<long>(picture.width) * picture.height > kResampledPixels)
        return;
    const RgbImage thumbnail = BoxArtThumbnails::TakePicture(picture);
    if (thumbnail.width != BoxArtThumbnails::kWidth || thumbnail.height != BoxArtThumbnails::kHeight ||
        thumbnail.pixels.size() != static_cast<std::size_t>(BoxArtThumbnails::kWidth) * BoxArtThumbnails::kHeight * 3)
        Fail("a picture of " + SizeOf(picture) + " became a thumbnail of " + SizeOf(thumbnail));
}

} // namespace
} // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    using namespace vantrel::fuzz;
    const auto picture = JpegCodec::Decode(AsText(data, size));
    if (!picture) {
        if (picture.error().code != ErrorCode::BadFormat && picture.error().code != ErrorCode::TooLarge)
            Fail("decoding failed neither as damaged nor as too large: " + picture.error().message);
        return 0;
    }
    CheckDecoded(*picture);
    CheckEncodedAgain(*picture);
    CheckThumbnail(*picture);
    return 0;
}
