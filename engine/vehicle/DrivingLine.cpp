/*
 * Plain arithmetic between where a driver wants to go and what its pedals and wheel do, with no
 * state kept between calls. A caller limits its speed with the corner and braking formulas, passes
 * it to PedalsFor, and gives the result to Apply, which alone writes to the vehicle.
 */
#include "engine/vehicle/DrivingLine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

namespace rr {

namespace {
constexpr float kGravity = 9.81f;
}

VehicleController* PlayerVehicle() {
    GameObject* player = GameObject::FindWithTag(kPlayerTag);
    if (!player) return nullptr;
    // The tag may sit on the vehicle's root or on one of its colliders.
    if (auto* v = player->GetComponentInParent<VehicleController>()) return v;
    return player->GetComponentInChildren<VehicleController>();
}

float SteerTowards(const VehicleController& v, const glm::vec3& local) {
    const float angle = glm::degrees(std::atan2(local.x, local.z));  // + right, - left
    // A share of full lock: 20 degrees off with a steerAngle of 40 gives 0.5. The floor of 1
    // avoids dividing by zero.
    return std::clamp(angle / std::max(v.steerAngle, 1.0f), -1.0f, 1.0f);
}

DriverInputs PedalsFor(const VehicleController& v, float wantedKmh, float steer) {
    DriverInputs in;
    in.steer = steer;
    const float fwd = v.forwardSpeed();
    const float kmh = std::fabs(fwd) * 3.6f;
    // With 50 wanted, 46 km/h gives gas 0.5 and 58 gives brake 0.4; from 50 to 54 both rest.
    in.gas = std::clamp((wantedKmh - kmh) / 8.0f, 0.0f, 1.0f);
    in.brake = fwd > 1.0f ? std::clamp((kmh - wantedKmh - 4.0f) / 10.0f, 0.0f, 1.0f) : 0.0f;
    return in;
}

DriverInputs HoldStill(const VehicleController& v, float steer) {
    DriverInputs in;
    in.steer = steer;
    if (v.forwardSpeed() > 1.0f)
        in.brake = 1;
    else
        in.handbrake = 1;
    return in;
}

float CornerSpeedKmh(float radius, float lateralG) {
    return std::sqrt(std::max(radius, 0.0f) * lateralG * kGravity) * 3.6f;
}

float BrakingSpeedKmh(float endKmh, float metres, float decelG) {
    const float end = endKmh / 3.6f;
    // Stopping within 20 metres at 0.3 g allows about 39 km/h.
    return std::sqrt(end * end + 2.0f * decelG * kGravity * std::max(metres, 0.0f)) * 3.6f;
}

void Apply(VehicleController& v, const DriverInputs& in, bool nitro) {
    v.SetInputs(in.gas, in.brake, in.steer, in.handbrake, nitro);
}

}  // namespace rr
