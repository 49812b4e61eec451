#pragma once

#include "core/imaging/RgbImage.h"

namespace vantrel {

// Resizes pictures with the Lanczos filter of support 3, the kernel sinc(x)·sinc(x/3) for |x| < 3.
// The filter is separable: the picture is first brought to its new height, every new row a
// weighted sum of whole source rows, then every row to its new width; each axis has its weights
// worked out once for all its lines. When a picture shrinks the kernel is widened by the shrink
// factor, so that every source pixel counts. At the edges only the source pixels inside the picture
// take part, their weights scaled to add up to one, so a plain picture stays plain. A large picture
// shares its rows with the program's helper thread when that is free.
class LanczosResampler {
public:
    static constexpr double kSupport = 3.0;

    // sinc(x)·sinc(x/3) with sinc(x) = sin(πx)/(πx) and sinc(0) = 1, for |x| < 3; 0 elsewhere.
    static double Kernel(double x);

    // The whole source filling a width by height picture; the aspect ratio is not kept. Empty when
    // the source is empty or a size is not positive.
    static RgbImage Resize(const RgbImage& source, int width, int height);
};

} // namespace vantrel
