/*
 * Turns a centre and edge lengths into a Bullet box; the setters only store and invalidate, and
 * MakeShape builds the shape later.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace rr {

void BoxCollider::SetCenter(const glm::vec3& c) {
    center_ = c;
    Invalidate();
}
void BoxCollider::SetSize(const glm::vec3& s) {
    size_ = s;
    Invalidate();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) {
    // Bullet takes half extents: size 2 at scale 3 gives 3. abs lets a negative size still make a
    // box.
    glm::vec3 half = glm::abs(size_) * scale * 0.5f;
    half = glm::max(half, glm::vec3(1e-3f));  // Bullet needs some thickness
    return std::make_unique<btBoxShape>(bt::ToBt(half));
}

void BoxCollider::Describe(Reflect<BoxCollider>& r) {
    r.base<Collider>().field("center", &BoxCollider::center_).field("size", &BoxCollider::size_);
}
RR_REGISTER(BoxCollider)

}  // namespace rr
