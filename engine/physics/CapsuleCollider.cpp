/*
 * Builds a Bullet capsule from a radius, an end-to-end height and an axis, with the world scale
 * applied. The setters only store and invalidate; MakeShape does the conversion when the world
 * wants a new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace rr {

void CapsuleCollider::SetCenter(const glm::vec3& c) {
    center_ = c;
    Invalidate();
}
void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    Invalidate();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    Invalidate();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    Invalidate();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) {
    // direction_ is also a described field, so it can be set without passing SetDirection's clamp.
    const int axis = std::clamp(direction_, 0, 2);
    // A capsule has one radius, so the larger crosswise scale wins: along y, scale (1, 2, 3) gives
    // 3.
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    // Radius 0.5 and height 2 at scale 1 give r 0.5 and a straight part of 1.
    const float r = std::max(std::abs(radius_) * across, 1e-3f);
    // Bullet's height is the straight part between the two caps; a capsule shorter than its
    // width is a ball.
    const float straight = std::max(std::abs(height_) * scale[axis] - 2 * r, 0.0f);
    switch (axis) {
        case kX: return std::make_unique<btCapsuleShapeX>(r, straight);
        case kZ: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

void CapsuleCollider::Describe(Reflect<CapsuleCollider>& r) {
    r.base<Collider>()
        .field("center", &CapsuleCollider::center_)
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}
RR_REGISTER(CapsuleCollider)

}  // namespace rr
