#pragma once
// A capsule: `height` metres end to end (caps included) along a local axis, `radius` metres thick.
#include "engine/physics/Collider.h"

namespace rr {

class CapsuleCollider : public Collider {
    RR_TYPE(CapsuleCollider)
public:
    /// The axis the capsule lies along.
    enum Direction { kX = 0, kY = 1, kZ = 2 };

    /// Centre in the object's local frame, metres before scale.
    const glm::vec3& center() const { return center_; }
    /// Moves the capsule within its object.
    void SetCenter(const glm::vec3& c);
    /// Metres before scale.
    float radius() const { return radius_; }
    /// Changes the thickness (rebuilt before the next step).
    void SetRadius(float r);
    /// End to end, caps included, metres before scale.
    float height() const { return height_; }
    /// Changes the length (rebuilt before the next step).
    void SetHeight(float h);
    /// The Direction the capsule lies along.
    int direction() const { return direction_; }
    /// Turns the capsule onto another local axis (0 x, 1 y, 2 z).
    void SetDirection(int axis);

    /// Bullet's shape for this collider at a world scale (engine-internal).
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
    /// The centre in the object's local frame (engine-internal).
    glm::vec3 shapeCenter() const override { return center_; }

private:
    glm::vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = kY;
};

}  // namespace rr
