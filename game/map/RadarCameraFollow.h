#pragma once
// The minimap camera: after every frame it sits straight above the vehicle it follows, looking
// down, its top turned towards where the vehicle heads. With both dampings at 0 it keeps its own
// heading and height and only slides over the vehicle; the drive's scene sets both above 0.
#include "engine/core/Component.h"

namespace rr::game {

class RadarCameraFollow : public Component {
    RR_TYPE(RadarCameraFollow)
public:
    Ref<GameObject> target;       ///< the vehicle to follow, set by its `setMapCamera`
    float distance = 1;           ///< offset along the camera's view direction
    float height = 1;             ///< height of the camera above the target
    float rotationDamping = 0;    ///< rate at which the camera's heading follows the target's, per second
    float heightDamping = 0;      ///< rate at which the camera's height follows, per second

    /// Moves and turns the camera over the target, once everything else of the frame has moved.
    void LateUpdate() override;
};

}  // namespace rr::game
