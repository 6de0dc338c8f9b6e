/*
 * Ties a collider's life and settings to the PhysicsWorld. Enabling adds it and disabling removes
 * it; in between, setters change a field and go through Invalidate, which leaves the work to the
 * world. Queries read the shape and body cached here.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace rr {

Collider::Collider() = default;

Collider::~Collider() {
    // A world cleared without handlers deletes components without OnDisable.
    if (registered_) PhysicsWorld::Get().RemoveCollider(this);
}

bool Collider::WorldBounds(glm::vec3& lo, glm::vec3& hi) const {
    if (!shape_) return false;
    const Transform& t = transform();
    const glm::quat rot = t.rotation();
    btVector3 a, b;
    // Uses the scale the shape was built for, so centre and shape agree even before a rebuild:
    // centre (0,1,0) built at scale 2 sits 2 m along the object's rotated y axis.
    shape_->getAabb(bt::Pose(t.position() + rot * (shapeCenter() * shapeScale_), rot), a, b);
    lo = bt::ToGlm(a);
    hi = bt::ToGlm(b);
    return true;
}

void Collider::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    Invalidate();
}

void Collider::SetFriction(float f) {
    friction_ = f;
    Invalidate();
}

void Collider::SetBounciness(float b) {
    bounciness_ = b;
    Invalidate();
}

void Collider::Invalidate() {
    dirty_ = true;
    // Unregistered, only the flag is kept.
    if (registered_) PhysicsWorld::Get().MarkPending();
}

Rigidbody* Collider::attachedRigidbody() const {
    // While dirty, the cached body may be outdated, so the parents are searched instead.
    if (registered_ && !dirty_) return body_;
    // Starts at the own object, so the nearest registered body wins.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->registered_) return rb;
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider::Describe(Reflect<Collider>& r) {
    r.field("isTrigger", &Collider::isTrigger_)
        .field("friction", &Collider::friction_)
        .field("bounciness", &Collider::bounciness_);
}
RR_REGISTER(Collider)

}  // namespace rr
