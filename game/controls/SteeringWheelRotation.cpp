/*
 * Eases a wheel model each frame towards a target angle made from the steering input, the
 * vehicle's speed and a random offset. Start stores the resting rotation that Update turns from,
 * and oldAngle carries the angle reached into the next frame.
 */
#include "game/controls/SteeringWheelRotation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/vehicle/MobileControls.h"

namespace rr::game {
namespace {

// The steering the player gives: the keys or stick, and on a touch screen whatever control the
// chosen mode steers with, so the cab wheel turns with the arrows, the tilt and the wheel too.
float Horizontal() {
    const float keys = Input::GetAxis("Horizontal");
    // A non-zero axis wins outright; the touch steering is not added to it.
    if (keys != 0) return keys;
    const MobileControls* touch = MobileControls::Current();
    return touch ? touch->steerInput() : 0.0f;
}

}  // namespace

void SteeringWheelRotation::Start() {
    if (steerWheel) rot = steerWheel->transform().localRotation();
}

void SteeringWheelRotation::Update() {
    // The angle and timer freeze here too, so the wheel later resumes from where it stopped.
    if (!controlled || !steerWheel) return;
    const float dt = Time::Get().deltaTime;
    speed = RB ? glm::length(RB->velocity()) * 3.6f : 0.0f;
    if (angleChangeTimer < 0) {
        // Keeps the speed it was drawn at until the next draw; at 50 km/h it is within 20 degrees
        // either way.
        steerwheelOffset = Random::Range(-0.4f, 0.4f) * speed;
        angleChangeTimer += Random::Range(0.2f, 1.0f);
    }
    // With the defaults, 81 km/h is 22.5 m/s, so t is 0.5, the swing 16.5 and full input aims at
    // 165 degrees plus the offset.
    const float t = std::clamp(speed / 3.6f / lowestSpeedAtSteer, 0.0f, 1.0f);
    currentSteerAngle = (lowSpeedSteerAngle + (highSpeedSteerAngle - lowSpeedSteerAngle) * t) * Horizontal();
    const float target = currentSteerAngle * 10 + steerwheelOffset;
    // The clamp keeps a long frame from overshooting the target.
    steerWheelAngle = oldAngle + (target - oldAngle) * std::clamp(dt * steerWheelRotateFactor, 0.0f, 1.0f);
    // Multiplying on the right turns it about the model's own Y axis.
    steerWheel->transform().SetLocalRotation(rot * glm::angleAxis(glm::radians(steerWheelAngle), glm::vec3(0, 1, 0)));
    oldAngle = steerWheelAngle;
    angleChangeTimer -= dt;
}

void SteeringWheelRotation::Describe(Reflect<SteeringWheelRotation>& r) {
    using T = SteeringWheelRotation;
    r.field("angleChangeTimer", &T::angleChangeTimer)
        .field("steerwheelOffset", &T::steerwheelOffset)
        .field("lowestSpeedAtSteer", &T::lowestSpeedAtSteer)
        .field("currentSteerAngle", &T::currentSteerAngle)
        .field("steerWheelRotateFactor", &T::steerWheelRotateFactor)
        .field("lowSpeedSteerAngle", &T::lowSpeedSteerAngle)
        .field("highSpeedSteerAngle", &T::highSpeedSteerAngle)
        .field("speed", &T::speed)
        .field("oldAngle", &T::oldAngle)
        .field("steerWheelAngle", &T::steerWheelAngle)
        .field("steerWheel", &T::steerWheel)
        .field("rot", &T::rot)
        .field("controlled", &T::controlled)
        .field("RB", &T::RB);
}
RR_REGISTER(SteeringWheelRotation)

}  // namespace rr::game
