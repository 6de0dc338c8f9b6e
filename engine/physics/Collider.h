#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its own object or
// a parent (several colliders make one compound body); without one it is static. Colliders follow
// their object's scale. A trigger never pushes anything; it reports enter / stay / exit instead.
#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

class btCollisionShape;
class btCollisionObject;

namespace rr {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
    RR_TYPE(Collider)
public:
    /// Field defaults only; the collider joins the physics world when enabled.
    Collider();
    /// Leaves the physics world if still in it.
    ~Collider() override;

    /// True for a trigger: overlaps are reported, nothing is pushed.
    bool isTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger or a solid (rebuilt before the next step).
    void SetTrigger(bool on);
    /// Sliding friction, 0..1 and above; the two sides of a contact are averaged.
    float friction() const { return friction_; }
    /// Changes the friction (applied before the next step).
    void SetFriction(float f);
    /// Bounce, 0 (none) to 1 (keeps all speed); the two sides are averaged.
    float bounciness() const { return bounciness_; }
    /// Changes the bounce (applied before the next step).
    void SetBounciness(float b);

    /// The box its shape fills in the world as its object stands now, into lo and hi; false
    /// while it has no shape (before it first joins the physics world, or an empty mesh).
    bool WorldBounds(glm::vec3& lo, glm::vec3& hi) const;

    /// The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// Joins the physics world.
    void OnEnable() override;
    /// Leaves it; pairs it was in end on the next step.
    void OnDisable() override;

    // ---- engine-internal -------------------------------------------------------------------
    /// A new Bullet shape for this collider at a world scale (absolute values), centred on the
    /// collider's own centre; null when there is nothing to collide with (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) = 0;
    /// The shape's centre in the object's local (unscaled) frame.
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0); }
    /// Asks for the shape to be rebuilt before the next physics step (after a size change).
    void Invalidate();

protected:
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // Bookkeeping of the physics world; meaningful only while registered_.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: static colliders and triggers
    glm::vec3 shapeScale_{0};   // world scale the shape was built for
    TransformSeen seen_;        // object matrix at the last sync (static colliders)
    glm::vec3 relPos_{0};       // pose relative to the body's object (body colliders)
    glm::quat relRot_{1, 0, 0, 0};
    Rigidbody* body_ = nullptr;  // the body it is attached to
    int layer_ = -1;
    int listIndex_ = -1;
    bool registered_ = false;
    bool dirty_ = false;       // re-home and rebuild before the next step
    bool inBullet_ = false;    // own object is in the Bullet world
};

}  // namespace rr
