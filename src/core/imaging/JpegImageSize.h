#pragma once

#include <filesystem>
#include <optional>

namespace vantrel {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The width and height a JPEG file declares, read by the JPEG library from the file's headers;
// nothing when the file cannot be read or is no JPEG image the library accepts.
std::optional<ImageSize> ReadJpegImageSize(const std::filesystem::path& path);

} // namespace vantrel
