#pragma once
// Switches objects back on 0.3 s into the scene, whatever the start-up did to them.
#include <vector>

#include "engine/core/Component.h"

namespace rr::game {

class GameObjectsForcFullyEnable : public Component {
    RR_TYPE(GameObjectsForcFullyEnable)
public:
    std::vector<Ref<GameObject>> ObjectsToEnable;  ///< what comes back on

    /// Schedules Enables 0.3 s later.
    void Awake() override;
    /// Activates every object of the list.
    void Enables();
};

}  // namespace rr::game
