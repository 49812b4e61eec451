#pragma once

#include "core/boxart/Vec3.h"

#include <array>
#include <string_view>

namespace vantrel {

// One of the six flat faces of the game case, as it stands in the case's design orientation.
// The picture spans the whole face, upright when the face is seen from the side it faces.
struct CaseFace {
    // Which picture a face carries: the game's two box-art pictures or a fixed one.
    enum class Picture { Front, Back, Spine, Edge };

    // A colour by its 0..255 components; black is no emission.
    struct Colour {
        int red = 0;
        int green = 0;
        int blue = 0;
        friend constexpr bool operator==(Colour, Colour) = default;
    };

    // The case: 5.25 wide along Z, 7.5 high along Y, 0.5625 thick along X from -0.5625 to 0.
    static constexpr double kWidth = 5.25;
    static constexpr double kHeight = 7.5;
    static constexpr double kThickness = 0.5625;

    std::string_view name;
    Picture picture;
    double width;
    double height;
    Vec3 centre;
    Vec3 normal;
    Vec3 up;
    Colour emission;

    // The six faces: front, back, left, right, top, bottom.
    static const std::array<CaseFace, 6>& All();

    // The direction in which the picture's left-to-right runs.
    Vec3 Right() const { return Cross(up, normal); }
    // The corners as seen from the side the face faces: bottom left, bottom right, top right, top
    // left, which is counter-clockwise there.
    std::array<Vec3, 4> Corners() const;
};

} // namespace vantrel
