// Bringing a box shot to thumbnail size, 2000 x 2800 to 100 x 140, side by side:
//   BM_Thumbnail/ours  LanczosResampler::Resize, our separable Lanczos-3
//   BM_Thumbnail/qt    QImage::scaled(100, 140, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) of the
//                      same RGB picture
// Target: ours at most 2 x Qt's.

#include "RatioReporter.h"
#include "core/imaging/LanczosResampler.h"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace vantrel::bench {
namespace {

constexpr int kSourceWidth = 2000;
constexpr int kSourceHeight = 2800;
constexpr int kThumbnailWidth = 100;
constexpr int kThumbnailHeight = 140;

// Smooth colour ramps with grain, so that neither side can take a short cut for plain areas.
const RgbImage& BoxShot() {
    static const RgbImage picture = [] {
        RgbImage image(kSourceWidth, kSourceHeight);
        std::mt19937 random(2004);
        std::uniform_int_distribution<int> grain(-24, 24);
        for (int y = 0; y < kSourceHeight; ++y)
            for (int x = 0; x < kSourceWidth; ++x) {
                std::uint8_t* pixel = image.At(x, y);
                pixel[0] = static_cast<std::uint8_t>(std::clamp(x * 200 / kSourceWidth + grain(random), 0, 255));
                pixel[1] = static_cast<std::uint8_t>(std::clamp(y * 200 / kSourceHeight + grain(random), 0, 255));
                pixel[2] = static_cast<std::uint8_t>(std::clamp((x + y) % 256 + grain(random), 0, 255));
            }
        return image;
    }();
    return picture;
}

void BM_Ours(benchmark::State& state) {
    const RgbImage& source = BoxShot();
    for (auto _ : state) {
        RgbImage thumbnail = LanczosResampler::Resize(source, kThumbnailWidth, kThumbnailHeight);
        benchmark::DoNotOptimize(thumbnail.pixels.data());
    }
}
BENCHMARK(BM_Ours)->Name("BM_Thumbnail/ours")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

void BM_Qt(benchmark::State& state) {
    const RgbImage& source = BoxShot();
    // The same bytes, not copied.
    const QImage picture(source.pixels.data(), source.width, source.height, static_cast<qsizetype>(source.RowBytes()),
                         QImage::Format_RGB888);
    for (auto _ : state) {
        QImage thumbnail =
            picture.scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(thumbnail.constBits());
    }
}
BENCHMARK(BM_Qt)->Name("BM_Thumbnail/qt")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

} // namespace
} // namespace vantrel::bench

int main(int argc, char** argv) {
    using vantrel::bench::RatioReporter;
    const bool console = RatioReporter::UsesConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = RatioReporter::RunBenchmarks(
        console, RatioReporter({{"ours / Qt", "BM_Thumbnail/ours", "BM_Thumbnail/qt", 2.0}}));
    benchmark::Shutdown();
    return status;
}
