#pragma once
// A hook for the scene's light button: finds the player's vehicle controller. The lamps
// themselves are switched by the gameplay controller's light command.
#include "engine/core/Component.h"
#include "engine/vehicle/VehicleController.h"

namespace rr::game {

class HeadLights : public Component {
    RR_TYPE(HeadLights)
public:
    Ref<VehicleController> controller;  ///< the player's vehicle controller, once looked up

    /// Logs and looks up the player's vehicle controller.
    void lightIsOn();
};

}  // namespace rr::game
