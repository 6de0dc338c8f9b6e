#pragma once
// What a collision handler is told about the contact: the other collider and body, how fast the
// two met, and where they touch.
#include <glm/vec3.hpp>
#include <vector>

namespace rr {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, as seen by the receiving side.
struct ContactPoint {
    glm::vec3 point{0};         ///< world position, metres (midway between the two surfaces)
    glm::vec3 normal{0};        ///< unit, pointing from the other collider towards this one
    float separation = 0;       ///< metres; negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A collision as one side sees it. Valid only during the handler call.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body, or null when it is static
    GameObject* gameObject = nullptr;  ///< the other body's object, else the other collider's object
    /// Velocity of the other side relative to this one at the first contact point, metres per
    /// second, taken before the step resolved the contact (so an impact reports its full speed).
    glm::vec3 relativeVelocity{0};
    glm::vec3 impulse{0};              ///< total impulse the step applied on this side, N s
    std::vector<ContactPoint> contacts;  ///< empty on exit
};

}  // namespace rr
