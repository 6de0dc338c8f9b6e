#pragma once
// A route for the movers and drivers: the listed point objects, or, when the list is empty, the
// children of a route object in order (how scenes usually lay a path out).
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace rr {

/// How many points the route has.
inline int RouteSize(const std::vector<Ref<GameObject>>& points, const GameObject* route) {
    if (!points.empty()) return static_cast<int>(points.size());
    return route ? route->childCount() : 0;
}

/// The object of point i, or null when it is gone or out of range.
inline GameObject* RoutePoint(const std::vector<Ref<GameObject>>& points, const GameObject* route, int i) {
    if (!points.empty()) return i >= 0 && i < static_cast<int>(points.size()) ? points[static_cast<size_t>(i)].get() : nullptr;
    return route ? route->GetChild(i) : nullptr;
}

/// The rotation whose forward (+Z) points along `forward`, kept upright; identity for a
/// vertical or zero direction.
inline glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0}) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / len;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) return glm::quat(1, 0, 0, 0);
    x = glm::normalize(x);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

/// Turns `from` towards `to` by at most `maxDegrees`.
inline glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float c = std::min(std::fabs(glm::dot(from, to)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(c));
    if (angle <= maxDegrees || angle < 1e-3f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace rr
