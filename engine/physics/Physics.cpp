/*
 * Forwards the static physics calls to the single PhysicsWorld, which does the work and keeps the
 * layer state.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace rr {

// Null while the hit is unfilled, as after a cast that met nothing.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    // Only there to satisfy the full overload; what it receives is dropped.
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }

}  // namespace rr
