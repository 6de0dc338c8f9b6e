#pragma once
// On a player vehicle: once the scene arms the traffic rule, every collision with a traffic car
// ends the run.
#include "engine/core/Component.h"

namespace rr::game {

class AvoidFromTrafficScript : public Component {
    RR_TYPE(AvoidFromTrafficScript)
public:
    bool IsTrafficAvoidCheck = false;  ///< set by the scene's TrafficEnablingCheck; off until then

    /// Notes what the vehicle hit; traffic ends the run while the rule is armed.
    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace rr::game
