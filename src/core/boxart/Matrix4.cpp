/*
 * Builds the column-major matrices of the box-art view (the model rotation, the camera view and
 * the perspective projection), composes them, maps points and converts them to floats for OpenGL.
 * Every factory starts from the identity constructor and overwrites only the elements it sets, so
 * the rest stay identity.
 */
#include "core/boxart/Matrix4.h"

namespace vantrel {

Matrix4::Matrix4() {
    for (int i = 0; i < 4; ++i)
        Element(i, i) = 1;
}

Matrix4 Matrix4::FromRotation(const Rotation& rotation) {
    Matrix4 result;
    // The columns are the images of the X, Y and Z unit axes under the rotation.
    const Vec3 columns[] = {rotation.Apply({1, 0, 0}), rotation.Apply({0, 1, 0}), rotation.Apply({0, 0, 1})};
    for (int c = 0; c < 3; ++c) {
        result.Element(0, c) = columns[c].x;
        result.Element(1, c) = columns[c].y;
        result.Element(2, c) = columns[c].z;
    }
    return result;
}

Matrix4 Matrix4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // The eye must differ from the target, and up must not be parallel to forward; otherwise a
    // length here or below is zero. For the case camera, forward is (-1, 0, 0).
    const Vec3 forward = (target - eye) * (1.0 / Length(target - eye));
    const Vec3 right = Cross(forward, up) * (1.0 / Length(Cross(forward, up)));
    // With the case camera, right comes out as (0, 0, -1), matching CaseCamera::kRight, and trueUp
    // as (0, 1, 0).
    const Vec3 trueUp = Cross(right, forward);
    // Rows: the camera's right, up and backward axes; then the eye moved to the origin.
    const Vec3 rows[] = {right, trueUp, -forward};
    Matrix4 result;
    for (int r = 0; r < 3; ++r) {
        result.Element(r, 0) = rows[r].x;
        result.Element(r, 1) = rows[r].y;
        result.Element(r, 2) = rows[r].z;
        // Eye (15, 0, 0) against the backward row (1, 0, 0) gives -15, so the target lies 15 in
        // front of the camera.
        result.Element(r, 3) = -Dot(rows[r], eye);
    }
    return result;
}

Matrix4 Matrix4::Perspective(double focalPixels, double widthPixels, double heightPixels, double nearPlane,
                             double farPlane) {
    Matrix4 result;
    // After the division by w = depth, x spans -1..1 across widthPixels, so a pixel offset equals
    // focal x offset / depth.
    result.Element(0, 0) = 2.0 * focalPixels / widthPixels;
    result.Element(1, 1) = 2.0 * focalPixels / heightPixels;
    // These two elements map depth near to -1 and far to +1 in normalised device coordinates.
    result.Element(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    result.Element(2, 3) = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    // w becomes the camera-space -z, the distance in front of the camera.
    result.Element(3, 2) = -1;
    result.Element(3, 3) = 0;
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += At(r, k) * other.At(k, c);
            result.Element(r, c) = sum;
        }
    }
    return result;
}

Matrix4::Clip Matrix4::Map(Vec3 p) const {
    // The point is taken with w = 1.
    auto row = [&](int r) { return At(r, 0) * p.x + At(r, 1) * p.y + At(r, 2) * p.z + At(r, 3); };
    return {row(0), row(1), row(2), row(3)};
}

std::array<float, 16> Matrix4::ToFloats() const {
    std::array<float, 16> result{};
    // m_ is already column-major, so the elements are copied in order.
    for (std::size_t i = 0; i < m_.size(); ++i)
        result[i] = static_cast<float>(m_[i]);
    return result;
}

} // namespace vantrel
