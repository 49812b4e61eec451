#pragma once

#include "core/boxart/Vec3.h"

namespace vantrel {

// An orientation in space, kept as a unit quaternion: composing the many small turns of a long
// auto-rotation keeps it a pure rotation, to within rounding.
class Rotation {
public:
    // No rotation.
    Rotation() = default;

    // A rotation by degrees about axis (any length but zero), counter-clockwise when the axis
    // points at the viewer (the right-hand rule).
    static Rotation About(Vec3 axis, double degrees);

    Vec3 Apply(Vec3 v) const;
    // The rotation that applies other first, then this.
    Rotation operator*(const Rotation& other) const;

private:
    Rotation(double w, double x, double y, double z)
        : w_(w)
        , x_(x)
        , y_(y)
        , z_(z) {}

    double w_ = 1;
    double x_ = 0;
    double y_ = 0;
    double z_ = 0;
};

} // namespace vantrel
