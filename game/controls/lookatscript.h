#pragma once
// Keeps its object turned towards the player's vehicle, upright: spectators following the ride,
// a TV camera at the stunt park, a police searchlight.
#include "engine/core/Component.h"

namespace rr::game {

class lookatscript : public Component {
    RR_TYPE(lookatscript)
public:
    Ref<GameObject> playercar;  ///< the vehicle tagged "Player", found on the first frame

    /// Finds the player's vehicle.
    void Start() override;
    /// Faces it, keeping the world's up as up.
    void Update() override;
};

}  // namespace rr::game
