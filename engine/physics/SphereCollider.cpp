/*
 * Builds a Bullet sphere from a radius and the object's scale, and calls Invalidate whenever
 * either setter changes the ball.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace rr {

void SphereCollider::SetCenter(const glm::vec3& c) {
    center_ = c;
    Invalidate();
}
void SphereCollider::SetRadius(float r) {
    radius_ = r;
    Invalidate();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) {
    // Radius -0.5 at scale (1, 3, 2) gives 1.5; the floor keeps a zero radius from making an empty
    // shape.
    return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}), 1e-3f));
}

void SphereCollider::Describe(Reflect<SphereCollider>& r) {
    r.base<Collider>().field("center", &SphereCollider::center_).field("radius", &SphereCollider::radius_);
}
RR_REGISTER(SphereCollider)

}  // namespace rr
