/*
 * Turns a goal into pedal and steering input once per physics step. FixedUpdate takes the goal
 * from the target if there is one, else from the route, and hands the wanted speed and steering to
 * Apply; with nowhere to go it ends in Hold instead. SetTarget, StartDriving and StopDriving only
 * change fields, so their effect shows at the next FixedUpdate.
 */
#include "engine/ai/CarAI.h"

#include <algorithm>
#include <cmath>

#include "engine/ai/Route.h"
#include "engine/vehicle/DrivingLine.h"
#include "engine/vehicle/VehicleController.h"

namespace rr {

// The lookup repeats until it succeeds, so a VehicleController added after this component is still
// found. Callers must handle null.
VehicleController* CarAI::Vehicle() {
    if (!vehicle_) vehicle_ = GetComponent<VehicleController>();
    return vehicle_.get();
}

void CarAI::SetTarget(GameObject* o) {
    target = o;
    driving = o != nullptr;
}

void CarAI::StartDriving() { driving = true; }

void CarAI::StopDriving() { driving = false; }

namespace {

void Hold(VehicleController* v, float steer) { Apply(*v, HoldStill(*v, steer)); }

}  // namespace

void CarAI::Start() {
    // From the first step on the vehicle listens to this driver, not to the player's devices.
    // Nitro is the player's: its steps work the on-screen gauge and the main camera's view.
    if (VehicleController* v = Vehicle()) {
        v->useNOS = false;
        Hold(v, 0);
    }
}

void CarAI::OnDisable() {
    if (VehicleController* v = Vehicle()) Hold(v, 0);
}

void CarAI::FixedUpdate() {
    VehicleController* v = Vehicle();
    if (!v) return;
    const Transform& t = transform();

    // Where to: the target, else the route's current point.
    GameObject* goal = target.get();
    const bool toTarget = goal != nullptr;
    if (!toTarget) {
        const int n = RouteSize(waypoints, route.get());
        if (n > 0) {
            // currentWaypoint is a public field and the route can shrink, so the index is brought
            // back into range before use.
            currentWaypoint = std::clamp(currentWaypoint, 0, n - 1);
            goal = RoutePoint(waypoints, route.get(), currentWaypoint);
            const glm::vec3 d = goal ? goal->transform().position() - t.position() : glm::vec3(0);
            // Height is ignored, so a point above or below the car still counts as reached.
            if (goal && glm::length(glm::vec2(d.x, d.z)) < waypointRadius) {
                if (currentWaypoint + 1 < n || loop) {
                    currentWaypoint = (currentWaypoint + 1) % n;
                    goal = RoutePoint(waypoints, route.get(), currentWaypoint);
                } else {
                    // currentWaypoint stays on the last point, so a car pushed out of
                    // waypointRadius drives back to it.
                    goal = nullptr;  // the end of an open route: stop there
                }
            }
        }
    }
    if (!driving || !goal) {
        Hold(v, 0);
        return;
    }

    const glm::vec3 local = t.InverseTransformPoint(goal->transform().position());
    const float distance = glm::length(glm::vec2(local.x, local.z));
    const float angle = glm::degrees(std::atan2(local.x, local.z));  // + right, - left
    const float steer = SteerTowards(*v, local);
    if (toTarget && distance < stopDistance) {
        Hold(v, steer);
        return;
    }

    // With the defaults and a vehicle that can do 60, a goal 45 degrees off gives 60 * (1 - 0.6 *
    // 0.5) = 42; from 90 degrees on it stays at 24.
    float wanted = std::min(maximumSpeed, v->maxspeed);
    wanted *= 1 - turnSlowdown * std::clamp(std::fabs(angle) / 90.0f, 0.0f, 1.0f);
    // With the defaults, 12 m from the target gives (12 - 4) / (20 - 4) = half speed. The floor of
    // 0.15 keeps the car creeping up to stopDistance, and the test keeps the divisor above zero.
    if (toTarget && slowDistance > stopDistance)
        wanted *= std::clamp((distance - stopDistance) / (slowDistance - stopDistance), 0.15f, 1.0f);
    Apply(*v, PedalsFor(*v, wanted, steer));
}

void CarAI::Describe(Reflect<CarAI>& r) {
    r.field("target", &CarAI::target)
        .field("waypoints", &CarAI::waypoints)
        .field("route", &CarAI::route)
        .field("loop", &CarAI::loop)
        .field("driving", &CarAI::driving)
        .field("maximumSpeed", &CarAI::maximumSpeed)
        .field("turnSlowdown", &CarAI::turnSlowdown)
        .field("waypointRadius", &CarAI::waypointRadius)
        .field("stopDistance", &CarAI::stopDistance)
        .field("slowDistance", &CarAI::slowDistance)
        .field("currentWaypoint", &CarAI::currentWaypoint)
        .method("SetTarget", &CarAI::SetTarget)
        .method("StartDriving", &CarAI::StartDriving)
        .method("StopDriving", &CarAI::StopDriving);
}
RR_REGISTER(CarAI)

}  // namespace rr
