#include "core/boxart/CaseFace.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace vantrel {
namespace {

// The case as a solid: X from -0.5625 to 0, Y from -3.75 to 3.75, Z from -2.625 to 2.625.
constexpr Vec3 kLow{-0.5625, -3.75, -2.625};
constexpr Vec3 kHigh{0, 3.75, 2.625};
constexpr Vec3 kBoxCentre{-0.28125, 0, 0};

bool OnBoxCorner(Vec3 p) {
    auto at = [](double v, double low, double high) { return v == low || v == high; };
    return at(p.x, kLow.x, kHigh.x) && at(p.y, kLow.y, kHigh.y) && at(p.z, kLow.z, kHigh.z);
}

TEST(CaseFaceTest, TheSixFacesCloseTheCaseWithOutwardFacesCountedCounterClockwise) {
    std::set<std::tuple<double, double, double>> cornersSeen;
    for (const CaseFace& face : CaseFace::All()) {
        SCOPED_TRACE(std::string(face.name));
        EXPECT_GT(Dot(face.centre - kBoxCentre, face.normal), 0) << "faces outward";
        EXPECT_EQ(Dot(face.up, face.normal), 0);
        const auto corners = face.Corners();
        for (const Vec3& corner : corners) {
            EXPECT_TRUE(OnBoxCorner(corner)) << corner.x << " " << corner.y << " " << corner.z;
            cornersSeen.insert({corner.x, corner.y, corner.z});
        }
        // Counter-clockwise seen from outside: the turn of the edges points along the normal.
        const Vec3 turn = Cross(corners[1] - corners[0], corners[2] - corners[1]);
        EXPECT_GT(Dot(turn, face.normal), 0);
        EXPECT_DOUBLE_EQ(Length(corners[1] - corners[0]), face.width);
        EXPECT_DOUBLE_EQ(Length(corners[3] - corners[0]), face.height);
    }
    EXPECT_EQ(cornersSeen.size(), 8u) << "together the faces reach every corner of the case";
}

TEST(CaseFaceTest, ThePivotIsTheFrontFacesCentreAndEachFaceCarriesItsPicture) {
    using enum CaseFace::Picture;
    const CaseFace::Colour none{};
    const CaseFace::Colour green{35, 142, 35};
    const struct {
        std::string_view name;
        CaseFace::Picture picture;
        CaseFace::Colour emission;
    } expected[] = {
        {"plane_front", Front, none},  {"plane_back", Back, none}, {"plane_left", Spine, none},
        {"plane_right", Spine, green}, {"plane_top", Edge, green}, {"plane_bottom", Edge, green},
    };
    const auto& faces = CaseFace::All();
    ASSERT_EQ(faces.size(), std::size(expected));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i].name, expected[i].name);
        EXPECT_EQ(faces[i].picture, expected[i].picture) << expected[i].name;
        EXPECT_EQ(faces[i].emission, expected[i].emission) << expected[i].name;
    }
    EXPECT_EQ(faces[0].centre, (Vec3{0, 0, 0}));
    EXPECT_EQ(faces[0].normal, (Vec3{1, 0, 0})) << "the front faces the camera";
    // Seen from the camera, the front picture's right runs to the camera's right (-Z); seen from
    // behind, the back picture's right runs the other way, so neither shows mirrored.
    EXPECT_EQ(faces[0].Right(), (Vec3{0, 0, -1}));
    EXPECT_EQ(faces[1].Right(), (Vec3{0, 0, 1}));
}

} // namespace
} // namespace vantrel
