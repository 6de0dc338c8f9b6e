#pragma once
// The chase camera: sits on the camera object, behind and above its target vehicle, turning
// after it with a little lag. Distance, height and pitch may be changed at any time and are used
// from the next frame. The view line from the vehicle to the camera is cast against the world;
// a wall in between pulls the camera in front of it, so it never looks through walls, and when
// that leaves it too close it rises over the vehicle and looks down past it. The field
// of view widens with speed, except while the nitro flag is set: then the nitro boost owns it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TagLookup.h"

namespace rr {

class VehicleCamera : public Component {
    RR_TYPE(VehicleCamera)
public:
    Ref<GameObject> target;          ///< the vehicle followed
    /// When the target is empty or inactive (a scene that keeps only the chosen one of several
    /// vehicles), the first active object with this tag is followed instead; empty: none.
    std::string targetTag = "Player";
    float TPSDistance = 7;           ///< metres behind the vehicle
    float TPSHeight = 3;             ///< metres above it
    float TPSPitchAngle = 10;        ///< degrees the camera looks down
    float TPSRotationDamping = 3;    ///< how fast it swings round after the vehicle turns, per second
    float TPSHeightDamping = 4;      ///< how fast it follows the vehicle up and down, per second
    float TPSMinimumFOV = 55;        ///< degrees at a standstill
    float TPSMaximumFOV = 70;        ///< degrees at the vehicle's top speed
    float TPSFovDamping = 3;         ///< how fast the field of view follows the speed, per second
    float collisionPadding = 0.3f;   ///< metres kept between the camera and a wall in the way
    /// The nitro flag: while set, the field of view is left to the nitro boost.
    bool useNOSEffect = false;

    /// Snaps to the place behind the target at once (a new target, a respawn).
    void ResetView();

    /// Every live chase camera.
    static std::vector<VehicleCamera*> All();

    /// Joins the live chase cameras (and snaps into place on the next frame).
    void OnEnable() override;
    /// Leaves them.
    void OnDisable() override;
    /// Follows the vehicle after it has moved this frame.
    void LateUpdate() override;

private:
    TagLookup targetLookup_;
    Handle followed_{};
    bool snapped_ = false;
    float yaw_ = 0;     // degrees
    float height_ = 0;  // the vehicle's height, smoothed
};

}  // namespace rr
