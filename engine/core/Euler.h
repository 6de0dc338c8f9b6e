#pragma once
// Rotations are written in scene files as Euler degrees [x, y, z], in the order the transform
// itself uses (glm's quat(vec3)). Reading them back from a quaternion must be stable, so that a
// dumped scene loads back to the same dump, including at a yaw of exactly +-90 degrees.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rr {

/// Euler degrees of `q`, the inverse of glm::quat(glm::radians(e)); rounded to 1e-4 degree.
glm::vec3 EulerDegrees(const glm::quat& q);

/// The rotation of Euler degrees `e`.
inline glm::quat FromEulerDegrees(const glm::vec3& e) { return glm::quat(glm::radians(e)); }

}  // namespace rr
