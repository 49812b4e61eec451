#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// A picture in the core: 8-bit red, green and blue for every pixel, row after row from the top,
// without padding between rows. The windows turn it into their own image type at their edge.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbImage() = default;
    // A black picture of the size.
    RgbImage(int width, int height)
        : width(width)
        , height(height)
        , pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * 3; }
    // The first of the pixel's three bytes.
    std::uint8_t* At(int x, int y) { return pixels.data() + static_cast<std::size_t>(y) * RowBytes() + x * 3; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * RowBytes() + x * 3;
    }

    bool operator==(const RgbImage&) const = default;
};

} // namespace vantrel
