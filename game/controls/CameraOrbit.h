#pragma once
// A free camera round a target: a drag (the mouse, or a finger on a touch screen) turns it, the
// scroll wheel or a pinch zooms it with smoothing, and while the driving keys are in use it swings
// back behind the target. A drag that starts on a button leaves the camera where it is.
#include "engine/core/Component.h"

namespace rr::game {

class CameraOrbit : public Component {
    RR_TYPE(CameraOrbit)
public:
    Ref<GameObject> target;         ///< what it orbits
    float targetHeight = 1.7f;      ///< metres above the target's origin it aims at
    float distance = 10;            ///< starting distance, metres
    float maxDistance = 20;         ///< farthest zoom
    float minDistance = 0.6f;       ///< nearest zoom
    float xSpeed = 200;             ///< yaw per unit of sideways pointer motion
    float ySpeed = 200;             ///< pitch per unit of up-and-down pointer motion
    int yMinLimit = -80;            ///< lowest pitch, degrees
    int yMaxLimit = 80;             ///< highest pitch, degrees
    int zoomRate = 40;              ///< zoom speed
    float rotationDampening = 3;    ///< per second: the swing back behind the target
    float zoomDampening = 5;        ///< per second: how fast the distance follows the zoom
    float xDeg = 0;                 ///< yaw, degrees
    float yDeg = 0;                 ///< pitch, degrees
    float currentDistance = 10;     ///< distance in use
    float desiredDistance = 10;     ///< distance the zoom wants
    float correctedDistance = 10;   ///< what the smoothing aims at; the same as desiredDistance

    /// An angle brought within -360..360, then clamped to min..max.
    static float ClampAngle(float angle, float min, float max);

    /// Starts from the camera's own yaw and pitch.
    void Start() override;
    /// Turns, zooms and places the camera after everything else has moved.
    void LateUpdate() override;
};

}  // namespace rr::game
