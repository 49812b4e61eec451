/*
 * Tests Rotation. About builds a turn by a number of degrees about an axis, counter-clockwise when
 * seen from the tip of the axis, and a product applies its right operand first.
 */
#include "core/boxart/Rotation.h"

#include "support/Vec3Expectations.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using test::ExpectNear;

TEST(RotationTest, TurnsCounterClockwiseAboutTheAxisAndComposesRightToLeft) {
    ExpectNear(Rotation::About({0, 0, 1}, 90).Apply({1, 0, 0}), {0, 1, 0});
    // The axis's length does not count.
    ExpectNear(Rotation::About({0, 0, 5}, 90).Apply({1, 0, 0}), {0, 1, 0});
    ExpectNear(Rotation::About({0, 1, 0}, 90).Apply({1, 0, 0}), {0, 0, -1});
    const Rotation first = Rotation::About({1, 0, 0}, 90);
    const Rotation second = Rotation::About({0, 0, 1}, 90);
    // first turns y to z, which second leaves alone; in the other order second turns y to -x,
    // which first leaves alone.
    ExpectNear((second * first).Apply({0, 1, 0}), {0, 0, 1});
    ExpectNear((first * second).Apply({0, 1, 0}), {-1, 0, 0});
}

} // namespace
} // namespace vantrel
