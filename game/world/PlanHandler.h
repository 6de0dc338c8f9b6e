#pragma once
// A trigger on the road: the player's arrival sets something off along its designed path (a
// plane taxiing out, a cart crossing), once.
#include "engine/core/Component.h"

namespace rr::game {

class PlanHandler : public Component {
    RR_TYPE(PlanHandler)
public:
    Ref<GameObject> Plan;  ///< what sets off; its path follower starts disabled

    /// A player vehicle in: the path follower on Plan is switched on.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
