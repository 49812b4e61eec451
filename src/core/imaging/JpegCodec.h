#pragma once

#include "core/imaging/RgbImage.h"
#include "core/support/Error.h"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

// JPEG pictures through libjpeg: encoding an RGB picture at a given quality, decoding any JPEG that
// libjpeg can turn into RGB (grey pictures come out grey in all three channels), and files of
// them, written atomically. Damaged or unsupported data is an error, never a crash.
class JpegCodec {
public:
    // The quality of the box-art thumbnails.
    static constexpr int kThumbnailQuality = 80;
    // A larger picture is refused before memory is taken for it: a header alone could otherwise
    // ask for gigabytes. Box shots are a few million pixels.
    static constexpr long kMaxPixels = 64L * 1024 * 1024;

    static std::expected<std::string, Error> Encode(const RgbImage& image, int quality);
    static std::expected<RgbImage, Error> Decode(std::string_view bytes);

    static std::expected<void, Error> Save(const std::filesystem::path& path, const RgbImage& image, int quality);
    static std::expected<RgbImage, Error> Load(const std::filesystem::path& path);
};

} // namespace vantrel
