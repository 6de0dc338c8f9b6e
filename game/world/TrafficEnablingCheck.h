#pragma once
// One per scene that wants the traffic rule: arms it on the scene's five player jeeps on its
// first frame. Nothing disarms it before the scene is left.
#include "engine/core/Component.h"
#include "game/world/AvoidFromTrafficScript.h"

namespace rr::game {

class TrafficEnablingCheck : public Component {
    RR_TYPE(TrafficEnablingCheck)
public:
    Ref<AvoidFromTrafficScript> Jeep1;  ///< the first player jeep's traffic rule
    Ref<AvoidFromTrafficScript> Jeep2;  ///< the second's
    Ref<AvoidFromTrafficScript> Jeep3;  ///< the third's
    Ref<AvoidFromTrafficScript> Jeep4;  ///< the fourth's
    Ref<AvoidFromTrafficScript> Jeep5;  ///< the fifth's

    /// Arms the rule on every jeep that is set.
    void Start() override;
};

}  // namespace rr::game
