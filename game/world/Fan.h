#pragma once
// A stunt-track fan: turns steadily, and a player vehicle that touches its blades loses the run.
#include "engine/core/Component.h"

namespace rr::game {

class Fan : public Component {
    RR_TYPE(Fan)
public:
    Ref<GameObject> TruckGamePlay;  ///< the gameplay controller's object, told "GameOver"

    /// Turns the fan about its own vertical axis, 18 degrees per game second.
    void Update() override;
    /// A player vehicle in the blades ends the run.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
