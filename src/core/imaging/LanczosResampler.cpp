#include "core/imaging/LanczosResampler.h"

#include "core/support/RunSideBySide.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// The row sums are most of the work; on x86-64 they get a second version for processors with AVX2,
// chosen when the program loads, which handles eight values at a time instead of four.
#if defined(__x86_64__)
#define VANTREL_WITH_AVX2_CLONE [[gnu::target_clones("avx2", "default")]]
#else
#define VANTREL_WITH_AVX2_CLONE
#endif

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
VANTREL_WITH_AVX2_CLONE void AddWeightedRow(float* __restrict out, const std::uint8_t* __restrict in,
                                            std::size_t length, float weight) {
    for (std::size_t i = 0; i < length; ++i)
        out[i] += weight * static_cast<float>(in[i]);
}

// Four source rows at once, so that the output row goes through the cache once for every four
// rows rather than once for every row.
VANTREL_WITH_AVX2_CLONE void AddFourWeightedRows(float* __restrict out, const std::uint8_t* __restrict first,
                                                 const std::uint8_t* __restrict second,
                                                 const std::uint8_t* __restrict third,
                                                 const std::uint8_t* __restrict fourth, std::size_t length,
                                                 const float* weights) {
    const float w0 = weights[0], w1 = weights[1], w2 = weights[2], w3 = weights[3];
    for (std::size_t i = 0; i < length; ++i)
        out[i] += w0 * static_cast<float>(first[i]) + w1 * static_cast<float>(second[i]) +
                  w2 * static_cast<float>(third[i]) + w3 * static_cast<float>(fourth[i]);
}

// One new row at the source's width: the weighted sum of whole source rows, read in memory order.
void SumSourceRows(const RgbImage& source, const AxisWeights& rows, int y, float* line) {
    const std::size_t length = source.RowBytes();
    std::fill(line, line + length, 0.0f);
    const float* weights = rows.Of(y);
    const int first = rows.first[y];
    const int count = rows.count[y];
    int tap = 0;
    for (; tap + 4 <= count; tap += 4)
        AddFourWeightedRows(line, source.At(0, first + tap), source.At(0, first + tap + 1),
                            source.At(0, first + tap + 2), source.At(0, first + tap + 3), length, weights + tap);
    for (; tap < count; ++tap)
        AddWeightedRow(line, source.At(0, first + tap), length, weights[tap]);
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// One output pixel from count pixels of a line. Four sums per channel, so that each addition need
// not wait for the one before.
void SumPixels(const float* in, const float* weights, int count, std::uint8_t* out) {
    float sums[4][3] = {};
    int tap = 0;
    for (; tap + 4 <= count; tap += 4, in += 12)
        for (int lane = 0; lane < 4; ++lane)
            for (int channel = 0; channel < 3; ++channel)
                sums[lane][channel] += weights[tap + lane] * in[lane * 3 + channel];
    for (; tap < count; ++tap, in += 3)
        for (int channel = 0; channel < 3; ++channel)
            sums[0][channel] += weights[tap] * in[channel];
    for (int channel = 0; channel < 3; ++channel)
        out[channel] = ToByte(sums[0][channel] + sums[1][channel] + sums[2][channel] + sums[3][channel]);
}

// The output rows from `from` up to `to`, not included: each is first summed from the source rows into a line at the
// source's width, kept in floating point so that nothing is rounded between the two axes, then brought to the new
// width. The line is small enough to stay in the cache.
void ResampleBand(const RgbImage& source, const AxisWeights& rows, const AxisWeights& columns, RgbImage& target,
                  int from, int to) {
    std::vector<float> line(source.RowBytes());
    for (int y = from; y < to; ++y) {
        SumSourceRows(source, rows, y, line.data());
        std::uint8_t* out = target.At(0, y);
        for (int x = 0; x < target.width; ++x, out += 3)
            SumPixels(line.data() + static_cast<std::size_t>(columns.first[x]) * 3, columns.Of(x), columns.count[x],
                      out);
    }
}

// Below this many multiplications a picture is resampled faster than the helper thread is woken.
constexpr double kWorkWorthSharing = 4e6;

double WorkOf(const RgbImage& source, const AxisWeights& rows, int targetHeight) {
    return static_cast<double>(source.RowBytes()) * rows.stride * targetHeight;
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
    // A large picture shares its rows with the helper thread, which takes the lower half; when the
    // helper is busy elsewhere, this thread does both halves.
    const int half = height / 2;
    RunSideBySide(
        WorkOf(source, rows, height) >= kWorkWorthSharing,
        [&] { ResampleBand(source, rows, columns, target, half, height); },
        [&] { ResampleBand(source, rows, columns, target, 0, half); });
    return target;
}

} // namespace vantrel
