#pragma once
// A police car driven by the car AI: every frame the AI is given the player vehicle's anchor
// child as its target (which keeps it driving), while a reset spot tagged "PoliceResetPoint"
// is on the map. ResetPos puts the car back on that spot.
#include "engine/core/Component.h"
#include "engine/core/TagLookup.h"

namespace rr {
class CarAI;
}

namespace rr::game {

class PoliceFollowScript : public Component {
    RR_TYPE(PoliceFollowScript)
public:
    Ref<GameObject> jeep;                 ///< the player's vehicle
    Ref<CarAI> CarAiScript;               ///< the car AI that drives the police car
    Ref<GameObject> PoliceCar;            ///< the police car
    Ref<GameObject> PoliceCarResetPoint;  ///< the reset spot, looked up by tag every frame

    /// Looks up the reset spot and sends the AI after the player.
    void Update() override;
    /// Moves the police car to the reset spot, keeping its heading.
    void ResetPos();

private:
    TagLookup resetLookup_;  // the frame's lookup walks the scene only when it has changed
};

}  // namespace rr::game
