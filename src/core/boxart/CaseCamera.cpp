/*
 * Turns mouse-wheel deltas into focal-length steps and builds the box-art camera's view and
 * projection matrices. Zoom is the only thing that changes state, and Projection reads the focal
 * length it leaves behind.
 */
#include "core/boxart/CaseCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace vantrel {

int CaseCamera::ZoomStep(int wheelDelta) {
    // 2 x delta / 60 is delta / 30; whole-number arithmetic keeps the ties exact.
    const int quotient = wheelDelta / 30;
    // Rounds half to even without floating point. For 120: quotient 4, remainder 0, so the step is
    // 4. For 45: quotient 1 and twice the remainder is 30, a tie with an odd quotient, so the step
    // is 2. For 15 the tie stays at 0, and -45 gives -2.
    const int twiceRemainder = std::abs(wheelDelta % 30) * 2;
    const int away = wheelDelta < 0 ? -1 : 1;
    if (twiceRemainder > 30 || (twiceRemainder == 30 && quotient % 2 != 0))
        return quotient + away;
    return quotient;
}

void CaseCamera::Zoom(int wheelDelta) {
    // A step past either end stops there; for example, 29 + 4 clamps back to 29.
    focalLength_ = std::clamp(focalLength_ + ZoomStep(wheelDelta), kShortestFocalLength, kLongestFocalLength);
}

double CaseCamera::FieldOfViewDegrees(double viewportPixels) const {
    return 2 * std::atan2(viewportPixels / 2, focalLength_) * 180 / std::numbers::pi;
}

Matrix4 CaseCamera::View() const {
    return Matrix4::LookAt(kPosition, kTarget, kUp);
}

Matrix4 CaseCamera::Projection(double widthPixels, double heightPixels) const {
    // The focal length in pixels is magnified by the scene scale, so 29 becomes 275.5.
    return Matrix4::Perspective(focalLength_ * kSceneScale, widthPixels, heightPixels, kNearPlane, kDepthOfView);
}

} // namespace vantrel
