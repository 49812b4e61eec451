#include "core/boxart/Rotation.h"

#include <numbers>

namespace vantrel {

Rotation Rotation::About(Vec3 axis, double degrees) {
    const double half = degrees * std::numbers::pi / 360.0;
    const Vec3 unit = axis * (1.0 / Length(axis));
    const double s = std::sin(half);
    return Rotation(std::cos(half), unit.x * s, unit.y * s, unit.z * s);
}

Vec3 Rotation::Apply(Vec3 v) const {
    // v + 2w(q x v) + 2 q x (q x v), with q the quaternion's vector part.
    const Vec3 q{x_, y_, z_};
    const Vec3 t = Cross(q, v) * 2.0;
    return v + t * w_ + Cross(q, t);
}

Rotation Rotation::operator*(const Rotation& o) const {
    return Rotation(w_ * o.w_ - x_ * o.x_ - y_ * o.y_ - z_ * o.z_, w_ * o.x_ + x_ * o.w_ + y_ * o.z_ - z_ * o.y_,
                    w_ * o.y_ - x_ * o.z_ + y_ * o.w_ + z_ * o.x_, w_ * o.z_ + x_ * o.y_ - y_ * o.x_ + z_ * o.w_);
}

} // namespace vantrel
