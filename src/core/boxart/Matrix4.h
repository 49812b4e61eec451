#pragma once

#include "core/boxart/Rotation.h"
#include "core/boxart/Vec3.h"

#include <array>

namespace vantrel {

// A 4 x 4 transform of homogeneous coordinates, stored column by column as OpenGL takes it.
class Matrix4 {
public:
    // Clip coordinates of a transformed point, before the division by w.
    struct Clip {
        double x, y, z, w;
    };

    // The identity.
    Matrix4();

    static Matrix4 FromRotation(const Rotation& rotation);
    // The camera's view: eye at eye, looking at target, with up as the camera's up.
    static Matrix4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
    // A perspective projection whose focal length counts in the viewport's pixels: a point whose
    // offset from the view axis is r times its depth lands r x focal pixels from the centre.
    static Matrix4 Perspective(double focalPixels, double widthPixels, double heightPixels, double nearPlane,
                               double farPlane);

    double At(int row, int column) const { return m_[column * 4 + row]; }
    // The transform that applies other first, then this.
    Matrix4 operator*(const Matrix4& other) const;
    Clip Map(Vec3 point) const;
    // The elements in OpenGL's order, for a shader uniform.
    std::array<float, 16> ToFloats() const;

private:
    double& Element(int row, int column) { return m_[column * 4 + row]; }

    std::array<double, 16> m_{};
};

} // namespace vantrel
