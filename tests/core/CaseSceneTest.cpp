#include "core/boxart/CaseScene.h"

#include "core/boxart/CaseFace.h"
#include "support/Vec3Expectations.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using test::ExpectNear;

// The camera's axes: up is +Y, and looking from +X at the pivot, right is -Z.
constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kRight{0, 0, -1};
// The case is 0.5625 thick, its front at X = 0 and its back behind it.
constexpr double kThickness = 0.5625;
constexpr Vec3 kBackCentre{-kThickness, 0, 0};
// One wheel notch toward the user, as the mouse reports it.
constexpr int kNotchTowardTheUser = -120;

// Two orientations are the same when they move the three axes alike.
void ExpectSameOrientation(const Rotation& actual, const Rotation& expected, double tolerance = 1e-9) {
    for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        ExpectNear(actual.Apply(axis), expected.Apply(axis), tolerance);
}

TEST(CaseSceneTest, DraggingTurnsByTheLastPositionMinusTheNewInDegrees) {
    const struct {
        const char* drag;
        int toX;
        int toY;
        Rotation expected;
    } cases[] = {
        {"10 pixels right", 60, 50, Rotation::About(kUp, -10)},
        {"10 pixels left", 40, 50, Rotation::About(kUp, 10)},
        {"10 pixels down", 50, 60, Rotation::About(kRight, -10)},
        {"10 pixels up", 50, 40, Rotation::About(kRight, 10)},
        {"nowhere", 50, 50, Rotation()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        CaseScene scene;
        scene.PointerPressed(50, 50);
        scene.PointerDragged(c.toX, c.toY);
        ExpectSameOrientation(scene.Orientation(), c.expected);
    }
}

TEST(CaseSceneTest, TheCaseSwingsAboutItsFrontFaceTheWayThePointerGoes) {
    CaseScene right;
    right.PointerPressed(0, 0);
    right.PointerDragged(10, 0);
    ExpectNear(right.ToWorld({0, 0, 0}), {0, 0, 0});
    EXPECT_LT(right.ToWorld(kBackCentre).z, -0.05) << "the body behind the pivot moves to the camera's right";

    CaseScene down;
    down.PointerPressed(0, 0);
    down.PointerDragged(0, 10);
    ExpectNear(down.ToWorld({0, 0, 0}), {0, 0, 0});
    EXPECT_LT(down.ToWorld(kBackCentre).y, -0.05) << "and down when dragged down";
}

TEST(CaseSceneTest, EachDragStepStartsWhereTheLastEndedAndAPressStartsAfresh) {
    CaseScene steps;
    steps.PointerPressed(20, 20);
    steps.PointerDragged(25, 20);
    steps.PointerDragged(30, 20);
    ExpectSameOrientation(steps.Orientation(), Rotation::About(kUp, -10));

    CaseScene pressed;
    pressed.PointerPressed(0, 0);
    pressed.PointerDragged(10, 0);
    pressed.PointerPressed(100, 100);
    pressed.PointerDragged(100, 100);
    ExpectSameOrientation(pressed.Orientation(), Rotation::About(kUp, -10));
}

TEST(CaseSceneTest, TurnsStayAboutTheCamerasAxesHoweverTheCaseStands) {
    // Pitched first, the case still turns about the camera's vertical axis: heights stay.
    CaseScene pitched;
    pitched.TurnRelativeToCamera(30, 0);
    const Vec3 corner = CaseFace::All()[0].Corners()[2];
    const double heightBefore = pitched.ToWorld(corner).y;
    pitched.AutoRotateStep();
    EXPECT_NEAR(pitched.ToWorld(corner).y, heightBefore, 1e-12);

    // Turned side-on first, a vertical drag still tips about the camera's right axis (Z).
    CaseScene turned;
    turned.TurnRelativeToCamera(0, 90);
    const Vec3 before = turned.ToWorld(corner);
    turned.PointerPressed(0, 0);
    turned.PointerDragged(0, 25);
    EXPECT_NEAR(turned.ToWorld(corner).z, before.z, 1e-12);
    EXPECT_GT(std::abs(turned.ToWorld(corner).y - before.y), 0.5) << "the corner did move";
}

TEST(CaseSceneTest, FortyFiveAutoRotationStepsShowTheBackAndNinetyComeFullCircle) {
    CaseScene scene;
    for (int step = 0; step < 45; ++step)
        scene.AutoRotateStep();
    const CaseFace& back = CaseFace::All()[1];
    ExpectNear(scene.Orientation().Apply(back.normal), {1, 0, 0});
    ExpectNear(scene.ToWorld(back.centre), {kThickness, 0, 0});
    for (int step = 0; step < 45; ++step)
        scene.AutoRotateStep();
    ExpectSameOrientation(scene.Orientation(), Rotation());
}

TEST(CaseSceneTest, ResetAfterADragRestoresTheDesignOrientationAndKeepsTheZoom) {
    CaseScene scene;
    scene.Camera().Zoom(kNotchTowardTheUser);
    scene.PointerPressed(10, 10);
    scene.PointerDragged(47, -3);
    scene.AutoRotateStep();
    scene.ResetOrientation();
    ExpectSameOrientation(scene.Orientation(), Rotation(), 0);
    EXPECT_EQ(scene.Camera().FocalLength(), 25);
}

TEST(CaseSceneTest, AnHourOfAutoRotationKeepsTheCaseItsSize) {
    // 1334 whole turns of 90 ticks are just over an hour of 30 ms ticks; a rotation that drifted
    // would grow or shrink the case, or end somewhere else.
    CaseScene scene;
    const Vec3 corner = CaseFace::All()[1].Corners()[0];
    for (int step = 0; step < 1334 * 90; ++step)
        scene.AutoRotateStep();
    EXPECT_NEAR(Length(scene.ToWorld(corner)), Length(corner), 1e-9);
    ExpectSameOrientation(scene.Orientation(), Rotation(), 1e-6);
}

TEST(CaseSceneTest, TheFrontFillsTheWidthTheFocalLengthGivesAtTheStart) {
    CaseScene scene;
    const CaseFace& front = CaseFace::All()[0];
    auto pixelWidth = [&] {
        const Matrix4 mvp = scene.ModelViewProjection(100, 140);
        const auto corners = front.Corners();
        const Matrix4::Clip left = mvp.Map(corners[0]);
        const Matrix4::Clip right = mvp.Map(corners[1]);
        return (right.x / right.w - left.x / left.w) * 100 / 2;
    };
    // The front, 5.25 wide at the camera's distance of 15, drawn at the scene scale of 9.5.
    EXPECT_NEAR(pixelWidth(), 5.25 * 29 * 9.5 / 15, 1e-9) << "left to right, not mirrored";
    EXPECT_GT(pixelWidth(), 90) << "the front fills the view";
    EXPECT_LE(pixelWidth(), 100);
    scene.Camera().Zoom(kNotchTowardTheUser);
    EXPECT_NEAR(pixelWidth(), 5.25 * 25 * 9.5 / 15, 1e-9);
    for (int step = 0; step < 45; ++step)
        scene.AutoRotateStep();
    EXPECT_LT(pixelWidth(), 0) << "turned away, the front is seen from behind";
}

} // namespace
} // namespace vantrel
