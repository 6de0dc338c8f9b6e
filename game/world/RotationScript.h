#pragma once
// Spins wheels of scenery vehicles by a fixed step a frame, paused game or not, so parked and
// shown-off wheels never look frozen.
#include <vector>

#include "engine/core/Component.h"

namespace rr::game {

class RotationScript : public Component {
    RR_TYPE(RotationScript)
public:
    std::vector<Ref<GameObject>> Wheels;  ///< the wheels turned

    /// 200 degrees about each wheel's own X axis, every frame.
    void Update() override;
};

}  // namespace rr::game
