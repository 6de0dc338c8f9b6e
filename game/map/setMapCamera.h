#pragma once
// On each drivable vehicle: when the vehicle is brought out for a drive the minimap follows it,
// so switching vehicles moves the minimap to the one now driven.
#include "engine/core/Component.h"

namespace rr::game {

class RadarCameraFollow;

class setMapCamera : public Component {
    RR_TYPE(setMapCamera)
public:
    Ref<RadarCameraFollow> mapCameraFollow;  ///< the minimap camera's follower

    /// Hands this vehicle to the minimap camera.
    void OnEnable() override;
};

}  // namespace rr::game
