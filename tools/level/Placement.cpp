/*
 * Builds a matrix from position, angles and scale, and finds such values for a given matrix.
 * FindPlacement takes the matrix apart in double precision, and Rebuild then tries rounded
 * candidates through PlacementMatrix until one gives the same bits. That last comparison decides,
 * so the decomposition may be approximate, but a change to PlacementMatrix alters which matrices
 * can be found.
 */
#include "tools/level/Placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

float Radians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180.0f);
}

// Row i of the matrix is axis[i] times scale[i].
struct Rows {
    std::array<std::array<double, 3>, 3> axis; // the rotation rows, unit length
    std::array<double, 3> scale;
};

double Dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

std::array<double, 3> Cross(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Yaw, pitch and roll in degrees of a rotation built as RotationZ(roll) × RotationX(pitch) × RotationY(yaw).
std::array<double, 3> Angles(const Rows& rows) {
    const auto& r = rows.axis;
    // In this rotation order r[2][1] is minus the sine of the pitch. Division can leave it
    // slightly beyond 1, where asin would return NaN without the clamp.
    const double pitch = std::asin(std::clamp(-r[2][1], -1.0, 1.0));
    double yaw = 0;
    double roll = 0;
    // The four entries used here all carry the cosine of the pitch as a factor. Near 90 degrees it
    // vanishes and atan2 would be fed rounding noise.
    if (std::abs(r[2][1]) < 1.0 - 1e-9) {
        yaw = std::atan2(r[2][0], r[2][2]);
        roll = std::atan2(r[0][1], r[1][1]);
    } else {
        // Pitch straight up or down: only yaw and roll together are known; put it all in yaw.
        yaw = std::atan2(-r[0][2], r[0][0]);
    }
    const double degrees = 180.0 / std::numbers::pi;
    return {yaw * degrees, pitch * degrees, roll * degrees};
}

// With 2 decimals, 44.996 becomes 4499.6, then 4500, then 45. A negative count means no decimal
// rounding, just the nearest float.
float Rounded(double value, int decimals) {
    if (decimals < 0) {
        return static_cast<float>(value);
    }
    const double unit = std::pow(10.0, decimals);
    return static_cast<float>(std::round(value * unit) / unit);
}

// Tries the readable forms of one decomposition, shortest numbers first.
std::optional<Placement> Rebuild(const Matrix& matrix, const std::array<double, 3>& angles,
                                 const std::array<double, 3>& scale) {
    for (int decimals : {0, 1, 2, 3, 4, 5, 6, -1}) {
        for (int turns = 0; turns < 27; ++turns) {
            // Each angle as found, else one full turn down or up: -180 and 180 give different bits.
            const int shifts[3] = {0, -1, 1};
            // The base-3 digits of `turns` pick a shift for each angle: 5 gives 2, 1, 0, hence
            // +360, -360 and 0 degrees. Zero, with no shift, comes first.
            const int shift[3] = {shifts[turns % 3], shifts[turns / 3 % 3], shifts[turns / 9]};
            Placement placement;
            placement.position = matrix.Translation();
            placement.rotation = {Rounded(angles[0] + 360.0 * shift[0], decimals),
                                  Rounded(angles[1] + 360.0 * shift[1], decimals),
                                  Rounded(angles[2] + 360.0 * shift[2], decimals)};
            placement.scale = {Rounded(scale[0], decimals), Rounded(scale[1], decimals),
                               Rounded(scale[2], decimals)};
            // All 16 values must agree, so a skewed matrix is turned down here.
            if (SameBits(PlacementMatrix(placement), matrix)) {
                return placement;
            }
        }
    }
    return std::nullopt;
}

} // namespace

Matrix PlacementMatrix(const Placement& placement) {
    const Vector3& r = placement.rotation;
    // Scaling comes first, which multiplies row i of the rotation by scale i; FindPlacement relies
    // on this when it takes row lengths as scales.
    return MatrixScaling(placement.scale.x, placement.scale.y, placement.scale.z) *
           MatrixRotationYawPitchRoll(Radians(r.x), Radians(r.y), Radians(r.z)) *
           MatrixTranslation(placement.position.x, placement.position.y, placement.position.z);
}

bool SameBits(const Matrix& a, const Matrix& b) {
    // Compares bytes and not values, so 0 and -0 count as different.
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

std::optional<Placement> FindPlacement(const Matrix& matrix) {
    std::array<std::array<double, 3>, 3> rows;
    std::array<double, 3> lengths;
    for (int i = 0; i < 3; ++i) {
        rows[i] = {matrix.m[i][0], matrix.m[i][1], matrix.m[i][2]};
        lengths[i] = std::sqrt(Dot(rows[i], rows[i]));
        // A row of length zero has no direction and cannot be divided by its length. The negated
        // test also catches NaN.
        if (!(lengths[i] > 0) || !std::isfinite(lengths[i])) {
            return std::nullopt;
        }
    }
    // A mirrored matrix needs a negative scale; which axis carries it is a guess, so try each.
    const bool mirrored = Dot(rows[0], Cross(rows[1], rows[2])) < 0;
    // Mirroring needs an odd number of negative scales, one or all three; a pair of them equals a
    // half turn.
    const std::vector<std::array<double, 3>> signChoices =
        mirrored ? std::vector<std::array<double, 3>>{{-1, 1, 1}, {1, -1, 1}, {1, 1, -1}, {-1, -1, -1}}
                 : std::vector<std::array<double, 3>>{{1, 1, 1}};
    for (const auto& signs : signChoices) {
        Rows found;
        for (int i = 0; i < 3; ++i) {
            // A row (-2, 0, 0) with sign -1 gives scale -2 and axis (1, 0, 0), so Angles receives
            // rows that are no longer mirrored.
            found.scale[i] = lengths[i] * signs[i];
            for (int j = 0; j < 3; ++j) {
                found.axis[i][j] = rows[i][j] / found.scale[i];
            }
        }
        if (auto placement = Rebuild(matrix, Angles(found), found.scale)) {
            return placement;
        }
    }
    return std::nullopt;
}
