#pragma once
#include "base/Math.h"

#include <gtest/gtest.h>
#include <string_view>

// Each coordinate within the tolerance; `what` names the point in a failure.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f,
                       std::string_view what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Each element within the tolerance.
inline void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance)
                << "row " << r + 1 << " column " << c + 1;
        }
    }
}
