#pragma once
// Conversions between the game's maths types and Bullet's. Engine-internal: only physics code and
// the vehicle package include this.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rr::bt {

/// A glm vector as a Bullet vector.
inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
/// A glm rotation as a Bullet rotation.
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
/// A Bullet vector as a glm vector.
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
/// A Bullet rotation as a glm rotation.
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
/// A rigid pose (no scale) as a Bullet transform.
inline btTransform Pose(const glm::vec3& p, const glm::quat& r) { return btTransform(ToBt(r), ToBt(p)); }

}  // namespace rr::bt
