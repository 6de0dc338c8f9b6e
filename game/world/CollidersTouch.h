#pragma once
// A trigger before a hurdle: the player's arrival sets the hurdle moving.
#include "engine/core/Component.h"

namespace rr::game {

class CollidersTouch : public Component {
    RR_TYPE(CollidersTouch)
public:
    Ref<GameObject> Hardle;  ///< the hurdle whose animator starts

    /// A player vehicle in: the hurdle's animator is switched on.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
