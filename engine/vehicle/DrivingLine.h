#pragma once
// How a computer driver works a vehicle's pedals and wheel, shared by the car AI and the
// autopilot: the steer that points the front wheels at a spot, the gas or brake that brings the
// vehicle to a wanted speed, and the speed at which a turn can still be made.
#include <glm/vec3.hpp>

namespace rr {

class VehicleController;

/// The tag the player's vehicle carries in every scene that has one.
inline constexpr const char* kPlayerTag = "Player";
/// The player's vehicle: the one on (or under) the active object tagged kPlayerTag, or null.
VehicleController* PlayerVehicle();

/// One step's inputs, the ones a player has.
struct DriverInputs {
    float gas = 0;        ///< 0..1
    float brake = 0;      ///< 0..1 (reverse once stopped)
    float steer = 0;      ///< -1 left .. 1 right
    float handbrake = 0;  ///< 0..1
};

/// The steer, -1..1, that turns the vehicle towards `local`, a point in the vehicle's own axes.
float SteerTowards(const VehicleController& v, const glm::vec3& local);
/// Gas and brake that bring the vehicle's forward speed to `wantedKmh`, steering `steer`.
DriverInputs PedalsFor(const VehicleController& v, float wantedKmh, float steer);
/// Stops and stays stopped: the brake while rolling, then the handbrake, because the brake
/// pedal at a standstill would back the vehicle up.
DriverInputs HoldStill(const VehicleController& v, float steer);
/// Km/h at which a circle of `radius` metres can be driven with `lateralG` of sideways grip.
float CornerSpeedKmh(float radius, float lateralG);
/// Km/h from which the vehicle can still slow to `endKmh` within `metres` at `decelG`.
float BrakingSpeedKmh(float endKmh, float metres, float decelG);
/// Puts `in` on the vehicle as a player's controls would.
void Apply(VehicleController& v, const DriverInputs& in, bool nitro = false);

}  // namespace rr
