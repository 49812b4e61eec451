/*
 * Copies pixels row by row between Qt images in 24-bit RGB format and the core's RGB buffers. A
 * null or empty input gives an empty result.
 */
#include "gui/workbench/RgbImageConversion.h"

#include <cstring>

namespace vantrel {

RgbImage RgbImageConversion::FromQImage(const QImage& image) {
    if (image.isNull())
        return {};
    // Converting first gives every source format, alpha included, three bytes per pixel in R, G, B
    // order.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage result(rgb.width(), rgb.height());
    // Qt pads its rows to four bytes; the core's rows have no padding.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(result.At(0, y), rgb.constScanLine(y), result.RowBytes());
    return result;
}

QImage RgbImageConversion::ToQImage(const RgbImage& image) {
    if (image.Empty())
        return {};
    QImage result(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(result.scanLine(y), image.At(0, y), image.RowBytes());
    return result;
}

} // namespace vantrel
