#pragma once
// Spins a wheel model of the player's vehicle that the vehicle physics does not turn itself: two
// full turns a second whenever the vehicle moves at all, however fast, forwards or backwards.
#include "engine/core/Component.h"

namespace rr {
class VehicleController;
}

namespace rr::game {

class WheelRotation : public Component {
    RR_TYPE(WheelRotation)
public:
    Ref<VehicleController> Speed;  ///< whose speed is read; the scene's first vehicle, taken on the first frame

    /// Takes the first vehicle controller in the scene.
    void Start() override;
    /// Turns about its own X axis while the vehicle moves.
    void Update() override;
};

}  // namespace rr::game
