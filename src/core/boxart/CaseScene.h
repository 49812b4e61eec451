#pragma once

#include "core/boxart/CaseCamera.h"
#include "core/boxart/Matrix4.h"
#include "core/boxart/Rotation.h"
#include "core/boxart/Vec3.h"

namespace vantrel {

// The scene of the box-art view without any drawing: the case hangs on a pivot at the centre of
// its front face, so it swings about that face; the camera turns the pivot, by the auto-rotation
// and by the mouse, always about the camera's own up and right axes.
class CaseScene {
public:
    static constexpr double kAutoRotateDegrees = 4;

    // The pivot's orientation; the identity is the design orientation.
    const Rotation& Orientation() const { return orientation_; }
    CaseCamera& Camera() { return camera_; }
    const CaseCamera& Camera() const { return camera_; }

    // Turns the pivot, relative to the camera, by pitch degrees about the camera's right axis and
    // then by turn degrees about its up axis (right-hand rule for both).
    void TurnRelativeToCamera(double pitchDegrees, double turnDegrees);
    void ResetOrientation() { orientation_ = Rotation(); }
    // One tick of the auto-rotation: 4 degrees about the camera's up axis.
    void AutoRotateStep() { TurnRelativeToCamera(0, kAutoRotateDegrees); }

    // A mouse button went down at x, y in the view.
    void PointerPressed(int x, int y);
    // The pointer moved to x, y with the left button held: the case turns by the pixels moved
    // since the last position, a degree per pixel, and x, y become the last position.
    void PointerDragged(int x, int y);

    // Where a point of the case (in design coordinates) is in the world now.
    Vec3 ToWorld(Vec3 casePoint) const { return orientation_.Apply(casePoint); }
    // Case coordinates to clip coordinates for a viewport of that size in pixels.
    Matrix4 ModelViewProjection(double widthPixels, double heightPixels) const;

private:
    Rotation orientation_;
    CaseCamera camera_;
    int dragX_ = 0;
    int dragY_ = 0;
};

} // namespace vantrel
