#pragma once

#include "core/boxart/Matrix4.h"
#include "core/boxart/Vec3.h"

namespace vantrel {

// The camera of the box-art view: fixed at (15, 0, 0), aimed at the case's pivot at the origin,
// up +Y. Only its focal length changes, by the mouse wheel; a larger focal length narrows the
// field of view and shows the case larger.
class CaseCamera {
public:
    static constexpr Vec3 kPosition{15, 0, 0};
    static constexpr Vec3 kTarget{0, 0, 0};
    static constexpr Vec3 kUp{0, 1, 0};
    // Where the camera's right points: the up axis crossed with the axis toward the camera.
    static constexpr Vec3 kRight{0, 0, -1};
    static constexpr double kLongestFocalLength = 29;
    static constexpr double kShortestFocalLength = 10;
    static constexpr double kNearPlane = 1;
    static constexpr double kDepthOfView = 500;
    // How much the view magnifies beyond its field of view: the pictures are drawn at this scale,
    // so that at the longest focal length the case's front fills the 100-pixel view instead of a
    // tenth of it.
    static constexpr double kSceneScale = 9.5;
    // A wheel notch as the mouse reports it; positive away from the user.
    static constexpr int kWheelNotch = 120;

    double FocalLength() const { return focalLength_; }

    // The change a wheel delta makes to the focal length: 2 x delta / 60 rounded to the nearest
    // whole number, ties to the even one, so 4 for a notch.
    static int ZoomStep(int wheelDelta);
    // Grows the focal length by the delta's step and keeps it within 10..29.
    void Zoom(int wheelDelta);

    // The field of view in degrees across a viewport of that many pixels, before the scene scale;
    // the focal length counts in pixels, so at 29 a 100-pixel width sees 119.77 degrees.
    double FieldOfViewDegrees(double viewportPixels) const;

    Matrix4 View() const;
    Matrix4 Projection(double widthPixels, double heightPixels) const;

private:
    double focalLength_ = kLongestFocalLength;
};

} // namespace vantrel
