#pragma once
// The steering wheel in the vehicle's cab: it follows the player's steering, with a wide swing at
// a crawl that narrows as the vehicle picks up speed, and a small random wobble that grows with
// speed so the wheel never looks bolted still on a fast road.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace rr::game {

class SteeringWheelRotation : public Component {
    RR_TYPE(SteeringWheelRotation)
public:
    float angleChangeTimer = 0;        ///< seconds left until the next wobble is drawn
    float steerwheelOffset = 0;        ///< degrees of wobble now
    float lowestSpeedAtSteer = 45;     ///< m/s at which the swing has shrunk to highSpeedSteerAngle
    float currentSteerAngle = 0;       ///< swing times the steering input, this frame
    float steerWheelRotateFactor = 1;  ///< share per second of the way to the target the wheel turns
    float lowSpeedSteerAngle = 32;     ///< swing at standstill
    float highSpeedSteerAngle = 1;     ///< swing at lowestSpeedAtSteer and above
    float speed = 0;                   ///< km/h this frame
    float oldAngle = 0;                ///< degrees, last frame
    float steerWheelAngle = 0;         ///< degrees, this frame
    Ref<GameObject> steerWheel;        ///< the cab's wheel model
    glm::quat rot{1, 0, 0, 0};         ///< the model's local rotation when the drive started
    bool controlled = true;            ///< the wheel moves only while this is set
    Ref<Rigidbody> RB;                 ///< the vehicle's body

    /// Remembers the model's starting rotation.
    void Start() override;
    /// Turns the model towards this frame's steering.
    void Update() override;
};

}  // namespace rr::game
