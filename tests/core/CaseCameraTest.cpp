#include "core/boxart/CaseCamera.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace vantrel {
namespace {

// One wheel notch as the mouse reports it, positive away from the user.
constexpr int kNotch = 120;
// The camera stands on the X axis at this distance from the pivot.
constexpr double kCameraX = 15;
// The pictures are drawn this many times larger than the field of view alone would show them.
constexpr double kSceneScale = 9.5;

// Where a world point lands in a viewport of width x height pixels, from its centre, x to the
// right and y upward.
struct Offset {
    double x;
    double y;
};

Offset ProjectedOffset(const CaseCamera& camera, Vec3 world, double width, double height) {
    const Matrix4::Clip clip = (camera.Projection(width, height) * camera.View()).Map(world);
    return {clip.x / clip.w * width / 2, clip.y / clip.w * height / 2};
}

TEST(CaseCameraTest, AWheelDeltaStepsByTwoSixtiethsRoundedHalfToEven) {
    const struct {
        int delta;
        int step;
    } cases[] = {
        {kNotch, 4}, {-kNotch, -4}, {2 * kNotch, 8}, {0, 0},  {15, 0}, {-15, 0}, {45, 2},   {-45, -2},
        {75, 2},     {105, 4},      {16, 1},         {14, 0}, {29, 1}, {1, 0},   {-75, -2}, {-105, -4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaseCamera::ZoomStep(c.delta), c.step) << "delta " << c.delta;
}

TEST(CaseCameraTest, NotchesTowardTheUserZoomOutTo10AndAwayZoomBackTo29) {
    CaseCamera camera;
    ASSERT_EQ(camera.FocalLength(), 29);
    camera.Zoom(kNotch);
    EXPECT_EQ(camera.FocalLength(), 29) << "the start is the upper limit";

    std::vector<double> seen;
    for (int notch = 0; notch < 5; ++notch) {
        camera.Zoom(-kNotch);
        seen.push_back(camera.FocalLength());
    }
    EXPECT_EQ(seen, (std::vector<double>{25, 21, 17, 13, 10}));
    camera.Zoom(-kNotch);
    EXPECT_EQ(camera.FocalLength(), 10);

    seen.clear();
    for (int notch = 0; notch < 6; ++notch) {
        camera.Zoom(kNotch);
        seen.push_back(camera.FocalLength());
    }
    EXPECT_EQ(seen, (std::vector<double>{14, 18, 22, 26, 29, 29}));
}

TEST(CaseCameraTest, SmallDeltasZoomBySmallStepsOrNotAtAll) {
    CaseCamera camera;
    camera.Zoom(-15);
    EXPECT_EQ(camera.FocalLength(), 29);
    camera.Zoom(-45);
    EXPECT_EQ(camera.FocalLength(), 27);
}

TEST(CaseCameraTest, TheFieldOfViewFollowsTheFocalLength) {
    CaseCamera camera;
    EXPECT_NEAR(camera.FieldOfViewDegrees(100), 119.77, 0.005);
    EXPECT_NEAR(camera.FieldOfViewDegrees(100), 2 * std::atan(50.0 / 29) * 180 / std::numbers::pi, 1e-12);
    for (int notch = 0; notch < 5; ++notch)
        camera.Zoom(-kNotch);
    EXPECT_NEAR(camera.FieldOfViewDegrees(100), 157.38, 0.005) << "2 x atan(50 / 10)";
}

TEST(CaseCameraTest, TheProjectionShowsExactlyTheFieldOfView) {
    // A point at half the field of view off the view axis lands on the viewport's edge magnified by
    // the scene scale, whatever the focal length and the viewport's shape.
    CaseCamera camera;
    for (int notch = 0; notch <= 5; ++notch) {
        SCOPED_TRACE(camera.FocalLength());
        for (const auto& [width, height] :
             {std::pair{100.0, 140.0}, std::pair{140.0, 100.0}, std::pair{200.0, 280.0}}) {
            const double halfX = camera.FieldOfViewDegrees(width) / 2 * std::numbers::pi / 180;
            const double halfY = camera.FieldOfViewDegrees(height) / 2 * std::numbers::pi / 180;
            const double depth = 15;
            const Vec3 rightEdge{kCameraX - depth, 0, -depth * std::tan(halfX)};
            const Vec3 topEdge{kCameraX - depth, depth * std::tan(halfY), 0};
            EXPECT_NEAR(ProjectedOffset(camera, rightEdge, width, height).x, kSceneScale * width / 2, 1e-9);
            EXPECT_NEAR(ProjectedOffset(camera, topEdge, width, height).y, kSceneScale * height / 2, 1e-9);
        }
        camera.Zoom(-kNotch);
    }
}

TEST(CaseCameraTest, TheCameraLooksAtThePivotWithUpUpAndMinusZToTheRight) {
    const CaseCamera camera;
    const Offset pivot = ProjectedOffset(camera, {0, 0, 0}, 100, 140);
    EXPECT_NEAR(pivot.x, 0, 1e-12);
    EXPECT_NEAR(pivot.y, 0, 1e-12);
    EXPECT_GT(ProjectedOffset(camera, {0, 0, -1}, 100, 140).x, 0);
    EXPECT_GT(ProjectedOffset(camera, {0, 1, 0}, 100, 140).y, 0);
    // One unit at the pivot's distance of 15 spans focal length x scene scale / 15 pixels.
    EXPECT_NEAR(ProjectedOffset(camera, {0, 1, 0}, 100, 140).y, 29.0 * kSceneScale / kCameraX, 1e-9);

    // Nothing nearer to the camera than 1 or farther than 500 is drawn.
    auto depth = [&](double x) {
        const Matrix4::Clip clip = (camera.Projection(100, 140) * camera.View()).Map({x, 0, 0});
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(kCameraX - 1), -1, 1e-9);
    EXPECT_NEAR(depth(kCameraX - 500), 1, 1e-9);
    EXPECT_LT(depth(0.5625), depth(0)) << "nearer points have smaller depths";
}

} // namespace
} // namespace vantrel
