#pragma once
// The camera of one photo spot. Shown when the player drives into the spot, it keeps the vehicle
// in frame and, 0.2 s (game time) after it first appears, flashes and tells the gameplay
// controller to play the shutter sound.
#include "engine/core/Component.h"

namespace rr::game {

class photoCameraHandle : public Component {
    RR_TYPE(photoCameraHandle)
public:
    Ref<GameObject> playertrans;  ///< the vehicle to look at, handed over by the photo spot
    Ref<GameObject> flash;        ///< the flash overlay
    Ref<GameObject> gameplay;     ///< the "GamePlayController" object

    /// Takes the picture 0.2 s after the camera first appears.
    void Start() override;
    /// Turns towards the vehicle once there is one.
    void Update() override;
    /// The picture: the flash shows and the controller plays the shutter sound.
    void Captured();
};

}  // namespace rr::game
