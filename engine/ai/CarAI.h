#pragma once
// A computer driver for a vehicle: it works the pedals and steering of the VehicleController on
// its object (the same physics as the player's), either towards a target object or along a route
// of points. It steers for the next point, slows down for sharp turns and stops at the target.
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class VehicleController;

class CarAI : public Component {
    RR_TYPE(CarAI)
public:
    Ref<GameObject> target;                 ///< drives to this object (takes over from the route)
    std::vector<Ref<GameObject>> waypoints; ///< the route's points, in order
    Ref<GameObject> route;                  ///< or: an object whose children are the points
    bool loop = true;                       ///< back to the first point after the last
    bool driving = false;                   ///< false: it stands on the brakes
    float maximumSpeed = 60;                ///< km/h (the vehicle's own top speed still counts)
    float turnSlowdown = 0.6f;              ///< share of speed given up for a right-angle turn
    float waypointRadius = 6;               ///< metres: a point this close counts as reached
    float stopDistance = 4;                 ///< metres from the target at which it stops
    float slowDistance = 20;                ///< metres from the target at which it starts slowing
    int currentWaypoint = 0;                ///< the point it is heading for

    /// Drives to `o` from now on (null clears the target and stops).
    void SetTarget(GameObject* o);
    /// Drives on (towards the target, else along the route).
    void StartDriving();
    /// Brakes to a stop and holds there.
    void StopDriving();

    /// Takes the vehicle over from the player's devices.
    void Start() override;
    /// Leaves the vehicle parked.
    void OnDisable() override;
    /// Works the pedals and steering for this physics step.
    void FixedUpdate() override;

private:
    VehicleController* Vehicle();
    Ref<VehicleController> vehicle_;
};

}  // namespace rr
