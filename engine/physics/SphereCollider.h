#pragma once
// A ball of `radius` metres at `center`. Under uneven scale it takes the largest axis.
#include "engine/physics/Collider.h"

namespace rr {

class SphereCollider : public Collider {
    RR_TYPE(SphereCollider)
public:
    /// Centre in the object's local frame, metres before scale.
    const glm::vec3& center() const { return center_; }
    /// Moves the ball within its object.
    void SetCenter(const glm::vec3& c);
    /// Metres before scale.
    float radius() const { return radius_; }
    /// Resizes the ball (it is rebuilt before the next step).
    void SetRadius(float r);

    /// Bullet's shape for this collider at a world scale (engine-internal).
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
    /// The centre in the object's local frame (engine-internal).
    glm::vec3 shapeCenter() const override { return center_; }

private:
    glm::vec3 center_{0};
    float radius_ = 0.5f;
};

}  // namespace rr
