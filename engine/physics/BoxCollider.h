#pragma once
// A box, `size` metres along the object's local axes before scale, centred at `center`.
#include "engine/physics/Collider.h"

namespace rr {

class BoxCollider : public Collider {
    RR_TYPE(BoxCollider)
public:
    /// Centre in the object's local frame, metres before scale.
    const glm::vec3& center() const { return center_; }
    /// Moves the box within its object.
    void SetCenter(const glm::vec3& c);
    /// Edge lengths along the local axes, metres before scale.
    const glm::vec3& size() const { return size_; }
    /// Resizes the box (it is rebuilt before the next step).
    void SetSize(const glm::vec3& s);

    /// Bullet's shape for this collider at a world scale (engine-internal).
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
    /// The centre in the object's local frame (engine-internal).
    glm::vec3 shapeCenter() const override { return center_; }

private:
    glm::vec3 center_{0};
    glm::vec3 size_{1};
};

}  // namespace rr
