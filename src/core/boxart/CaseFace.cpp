/*
 * Holds the fixed table of the case's six faces and derives each face's corners from its centre,
 * normal, up and size. The front lies in the plane X = 0 and the back at X = -thickness, while the
 * left, right, top and bottom faces are centred halfway between. Only the right, top and bottom
 * faces emit green.
 */
#include "core/boxart/CaseFace.h"

namespace vantrel {
namespace {

constexpr double kHalfWidth = CaseFace::kWidth / 2;
constexpr double kHalfHeight = CaseFace::kHeight / 2;
// -0.28125: the X halfway between the front and the back.
constexpr double kMiddle = -CaseFace::kThickness / 2;
constexpr CaseFace::Colour kNone{};
constexpr CaseFace::Colour kGreen{35, 142, 35};

using enum CaseFace::Picture;

// Top and bottom take -X as their up, so their pictures' tops point toward the back.
constexpr std::array<CaseFace, 6> kFaces = {{
    {"plane_front", Front, CaseFace::kWidth, CaseFace::kHeight, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kNone},
    {"plane_back",
     Back,
     CaseFace::kWidth,
     CaseFace::kHeight,
     {-CaseFace::kThickness, 0, 0},
     {-1, 0, 0},
     {0, 1, 0},
     kNone},
    {"plane_left",
     Spine,
     CaseFace::kThickness,
     CaseFace::kHeight,
     {kMiddle, 0, kHalfWidth},
     {0, 0, 1},
     {0, 1, 0},
     kNone},
    {"plane_right",
     Spine,
     CaseFace::kThickness,
     CaseFace::kHeight,
     {kMiddle, 0, -kHalfWidth},
     {0, 0, -1},
     {0, 1, 0},
     kGreen},
    {"plane_top",
     Edge,
     CaseFace::kWidth,
     CaseFace::kThickness,
     {kMiddle, kHalfHeight, 0},
     {0, 1, 0},
     {-1, 0, 0},
     kGreen},
    {"plane_bottom",
     Edge,
     CaseFace::kWidth,
     CaseFace::kThickness,
     {kMiddle, -kHalfHeight, 0},
     {0, -1, 0},
     {-1, 0, 0},
     kGreen},
}};

} // namespace

const std::array<CaseFace, 6>& CaseFace::All() {
    return kFaces;
}

std::array<Vec3, 4> CaseFace::Corners() const {
    // For the front face, Right() is (0, 0, -1), so across is (0, 0, -2.625) and along is (0,
    // 3.75, 0). The first corner is then (0, -3.75, 2.625), the bottom left when seen from +X.
    const Vec3 across = Right() * (width / 2);
    const Vec3 along = up * (height / 2);
    return {centre - across - along, centre + across - along, centre + across + along, centre - across + along};
}

} // namespace vantrel
