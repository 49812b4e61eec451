#include "core/imaging/LanczosResampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace vantrel {
namespace {

// The weights of one axis: for every output position, the run of source positions it reads and
// their weights, which add up to one.
struct AxisWeights {
    // Each position's weights start at a multiple of this stride in `weights`.
    int stride = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;

    const float* Of(int position) const { return weights.data() + static_cast<std::size_t>(position) * stride; }
};

double Sinc(double x) {
    if (x == 0.0)
        return 1.0;
    const double angle = std::numbers::pi * x;
    return std::sin(angle) / angle;
}

// Pixel i covers [i, i + 1) on its axis, so output pixel o is centred at (o + 0.5) · scale in
// source coordinates and source pixel i at i + 0.5.
AxisWeights WeightsOfAxis(int sourceSize, int targetSize) {
    const double scale = static_cast<double>(sourceSize) / targetSize;
    // Shrinking widens the kernel so that it covers every source pixel; enlarging keeps it.
    const double widen = std::max(scale, 1.0);
    const double radius = LanczosResampler::kSupport * widen;

    AxisWeights axis;
    axis.stride = static_cast<int>(std::ceil(2 * radius)) + 2;
    axis.first.resize(static_cast<std::size_t>(targetSize));
    axis.count.resize(static_cast<std::size_t>(targetSize));
    axis.weights.assign(static_cast<std::size_t>(targetSize) * axis.stride, 0.0f);
    std::vector<double> taps;
    for (int out = 0; out < targetSize; ++out) {
        const double centre = (out + 0.5) * scale;
        const int first = std::max(0, static_cast<int>(std::floor(centre - radius - 0.5)));
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(centre + radius - 0.5)));
        taps.clear();
        double sum = 0;
        for (int in = first; in <= last; ++in) {
            taps.push_back(LanczosResampler::Kernel((in + 0.5 - centre) / widen));
            sum += taps.back();
        }
        axis.first[out] = first;
        axis.count[out] = static_cast<int>(taps.size());
        float* weights = axis.weights.data() + static_cast<std::size_t>(out) * axis.stride;
        for (std::size_t i = 0; i < taps.size(); ++i)
            weights[i] = static_cast<float>(taps[i] / sum);
    }
    return axis;
}

// out[i] += weight · in[i]: a plain loop over contiguous values that the compiler vectorises.
void AddWeightedRow(float* __restrict out, const std::uint8_t* __restrict in, std::size_t length, float weight) {
    for (std::size_t i = 0; i < length; ++i)
        out[i] += weight * static_cast<float>(in[i]);
}

// The source brought to its new height, in floating point so that nothing is rounded between the
// two passes. Every new row sums whole source rows, reading memory in order.
std::vector<float> ResampleColumns(const RgbImage& source, const AxisWeights& rows) {
    const std::size_t rowLength = source.RowBytes();
    const std::size_t height = rows.first.size();
    std::vector<float> result(height * rowLength, 0.0f);
    for (std::size_t y = 0; y < height; ++y) {
        float* out = result.data() + y * rowLength;
        const float* weights = rows.Of(static_cast<int>(y));
        for (int tap = 0; tap < rows.count[y]; ++tap)
            AddWeightedRow(out, source.At(0, rows.first[y] + tap), rowLength, weights[tap]);
    }
    return result;
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Every row of the intermediate picture brought to its new width.
void ResampleRows(const std::vector<float>& intermediate, std::size_t sourceRowLength, const AxisWeights& columns,
                  RgbImage& target) {
    for (int y = 0; y < target.height; ++y) {
        const float* row = intermediate.data() + static_cast<std::size_t>(y) * sourceRowLength;
        std::uint8_t* out = target.At(0, y);
        for (int x = 0; x < target.width; ++x) {
            const float* weights = columns.Of(x);
            const float* in = row + static_cast<std::size_t>(columns.first[x]) * 3;
            float red = 0, green = 0, blue = 0;
            for (int tap = 0; tap < columns.count[x]; ++tap, in += 3) {
                red += weights[tap] * in[0];
                green += weights[tap] * in[1];
                blue += weights[tap] * in[2];
            }
            *out++ = ToByte(red);
            *out++ = ToByte(green);
            *out++ = ToByte(blue);
        }
    }
}

} // namespace

double LanczosResampler::Kernel(double x) {
    if (std::abs(x) >= kSupport)
        return 0.0;
    return Sinc(x) * Sinc(x / kSupport);
}

RgbImage LanczosResampler::Resize(const RgbImage& source, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0)
        return {};
    const AxisWeights rows = WeightsOfAxis(source.height, height);
    const AxisWeights columns = WeightsOfAxis(source.width, width);
    RgbImage target(width, height);
    ResampleRows(ResampleColumns(source, rows), source.RowBytes(), columns, target);
    return target;
}

} // namespace vantrel
