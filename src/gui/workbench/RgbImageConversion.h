#pragma once

#include "core/imaging/RgbImage.h"

#include <QImage>

namespace vantrel {

// The window's pictures and the core's pixel buffers, converted at the GUI's edge.
class RgbImageConversion {
public:
    // Any picture, its transparency dropped; empty for a null picture.
    static RgbImage FromQImage(const QImage& image);
    static QImage ToQImage(const RgbImage& image);
};

} // namespace vantrel
