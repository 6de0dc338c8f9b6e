#pragma once
// On the vehicle selection page: brings the showroom's rotating stage up when the page first shows.
#include "engine/core/Component.h"

namespace rr::game {

class AutoSelection : public Component {
    RR_TYPE(AutoSelection)
public:
    Ref<GameObject> RotationObj;  ///< the showroom's rotating stage

    /// Activates the rotating stage.
    void Start() override;
};

}  // namespace rr::game
