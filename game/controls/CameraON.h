#pragma once
// A slow-motion zone at a big jump: when the player's vehicle enters it, its own camera shows the
// flight, the see-through stand-in of the vehicle goes, and the game runs at half speed for 1.3 s
// of game time. Each entry starts its own slow motion, even while one runs.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rr::game {

class CameraON : public Component {
    RR_TYPE(CameraON)
public:
    Ref<GameObject> CameraOnOff;     ///< the camera shown during the slow motion
    Ref<GameObject> TransparentCar;  ///< hidden when the zone is entered (and not shown again here)

    /// The vehicle tagged "Player" starts the slow motion.
    void OnTriggerEnter(Collider* other) override;
    /// Half speed for 1.3 s of game time, then the zone's camera goes and normal speed is back.
    Routine CameraSlomo();
};

}  // namespace rr::game
