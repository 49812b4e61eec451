#pragma once

#include "core/boxart/Vec3.h"

#include <gtest/gtest.h>

namespace vantrel::test {

// Points and directions of the box-art view come out of trigonometry, so they match only to
// within rounding.
inline void ExpectNear(Vec3 actual, Vec3 expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace vantrel::test
