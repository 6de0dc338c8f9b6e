#pragma once
// A trigger that starts its own object's animation when the player arrives.
#include "engine/core/Component.h"

namespace rr::game {

class MyAnimationControl : public Component {
    RR_TYPE(MyAnimationControl)
public:
    /// A player vehicle in: the animator on this object is switched on.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
