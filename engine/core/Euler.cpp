#include "engine/core/Euler.h"

#include <cmath>
#include <glm/mat3x3.hpp>

namespace rr {
namespace {

float Tidy(float degrees) {
    double d = std::round(static_cast<double>(degrees) * 1e4) / 1e4;
    if (d == 0 || d == -180.0) d = d == 0 ? 0.0 : 180.0;  // one spelling each for 0 and 180
    return static_cast<float>(d);
}

}  // namespace

glm::vec3 EulerDegrees(const glm::quat& q) {
    // quat(vec3(x, y, z)) is Rz(z) * Ry(y) * Rx(x). Taking y through atan2 of its sine and the
    // length of the cosine terms keeps it exact near +-90, where asin loses half its digits.
    // In double: near +-90 the x and z terms are small differences of products of the parts.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    auto R = [&](int row, int col) { return m[col][row]; };
    const double cy = std::sqrt(R(0, 0) * R(0, 0) + R(1, 0) * R(1, 0));
    double x, y, z;
    y = std::atan2(-R(2, 0), cy);
    if (cy > 1e-5) {
        x = std::atan2(R(2, 1), R(2, 2));
        z = std::atan2(R(1, 0), R(0, 0));
    } else {
        // Gimbal lock: only x - z (or x + z) is defined; put all of it in x.
        x = std::atan2(-R(1, 2), R(1, 1));
        z = 0;
    }
    return {Tidy(static_cast<float>(glm::degrees(x))), Tidy(static_cast<float>(glm::degrees(y))),
            Tidy(static_cast<float>(glm::degrees(z)))};
}

}  // namespace rr
