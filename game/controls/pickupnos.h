#pragma once
// A nitro pickup on the road. It spins where it stands; when the player's vehicle drives into its
// trigger it fires the nitro at once (held until the player next lets go of the nitro button),
// hides its visible part and sets the gauge to a small fixed charge.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rr::game {

class pickupnos : public Component {
    RR_TYPE(pickupnos)
public:
    Ref<GameObject> nosfpx;                ///< the visible part, hidden once taken
    glm::vec3 rotationDirection{0}; ///< spin about its own axes, degrees per second (set in the scene)

    /// Only the player's vehicle takes the pickup.
    void OnTriggerEnter(Collider* other) override;
    /// Spins.
    void Update() override;
};

}  // namespace rr::game
