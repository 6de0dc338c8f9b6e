#pragma once
// Scene queries and world-wide physics settings: the one door game code uses.
#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

namespace rr {

class Collider;
class GameObject;
class Rigidbody;

/// The nearest thing a ray met.
struct RaycastHit {
    Collider* collider = nullptr;    ///< the collider hit
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, or null when it is static
    glm::vec3 point{0};              ///< world position of the hit, metres
    glm::vec3 normal{0};             ///< surface normal at the hit, unit
    float distance = 0;              ///< metres from the ray's origin
    /// The collider's object.
    GameObject* gameObject() const;
};

class Physics {
public:
    /// World gravity, metres per second squared; read at every step.
    static inline glm::vec3 gravity{0, -9.81f, 0};

    /// Layer 2 is left out of ray casts unless a mask names it.
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer.
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    /// Every layer but kIgnoreRaycastLayer.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    /// Casts a ray from `origin` along `direction` (any length, not zero) up to `maxDistance`
    /// metres and fills `hit` with the nearest collider on a layer in `layerMask`. Triggers are
    /// hit unless `hitTriggers` is false. False, with `hit` untouched, when nothing is hit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true);
    /// The same, when only whether something is there matters.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true);

    /// Objects on layers a and b (0..31) pass through each other without contacts.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers a and b pass through each other.
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace rr
