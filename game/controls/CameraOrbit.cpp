#include "game/controls/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace rr::game {
namespace {

// The pointer motion is scaled by a fixed step, not the frame time: a drag turns the camera by
// how far it went, however long the frame.
constexpr float kPointerStep = 0.02f;

// The engine reports angles from 0 to 360, as the orbit's limits expect (a camera pitched 10
// degrees up reads 350).
float Positive(float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
}

// Heading of a view or a vehicle, degrees: from its forward axis, so a turned-round object with
// Euler angles that carry a roll still reads its true heading.
float Heading(const Transform& t) {
    const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// Shortest-way interpolation between two headings, in degrees.
float LerpAngle(float from, float to, float t) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void CameraOrbit::Start() {
    // Heading and pitch of the view itself: a camera turned round and pitched a little has more
    // than one set of Euler angles, and the orbit wants the one without a roll.
    const glm::vec3 f = transform().rotation() * glm::vec3(0, 0, 1);
    xDeg = Positive(Heading(transform()));
    yDeg = Positive(glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f))));
    currentDistance = desiredDistance = correctedDistance = distance;
}

void CameraOrbit::LateUpdate() {
    if (!target) return;
    const float dt = Time::Get().deltaTime;
    if (Input::GetMouseButton(0)) {
        // A finger on a button is pressing it, not looking round: the camera stays put.
        if (EventSystem::IsPointerOverUI()) return;
        // Two fingers pinch to zoom; only one turns the camera.
        if (Input::touchCount() < 2) {
            xDeg += Input::GetAxis("Mouse X") * xSpeed * kPointerStep;
            yDeg -= Input::GetAxis("Mouse Y") * ySpeed * kPointerStep;
        }
    } else if (Input::GetAxis("Vertical") != 0 || Input::GetAxis("Horizontal") != 0) {
        xDeg = LerpAngle(Heading(transform()), Heading(target->transform()), rotationDampening * dt);
    }
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const glm::quat rotation = FromEulerDegrees({yDeg, xDeg, 0});

    desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) * std::fabs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    correctedDistance = desiredDistance;
    currentDistance += (correctedDistance - currentDistance) * std::clamp(dt * zoomDampening, 0.0f, 1.0f);
    currentDistance = std::clamp(currentDistance, minDistance, maxDistance);

    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 at = target->transform().position() - forward * currentDistance + glm::vec3(0, targetHeight, 0);
    transform().SetPositionAndRotation(at, rotation);
}

void CameraOrbit::Describe(Reflect<CameraOrbit>& r) {
    using T = CameraOrbit;
    r.field("target", &T::target)
        .field("targetHeight", &T::targetHeight)
        .field("distance", &T::distance)
        .field("maxDistance", &T::maxDistance)
        .field("minDistance", &T::minDistance)
        .field("xSpeed", &T::xSpeed)
        .field("ySpeed", &T::ySpeed)
        .field("yMinLimit", &T::yMinLimit)
        .field("yMaxLimit", &T::yMaxLimit)
        .field("zoomRate", &T::zoomRate)
        .field("rotationDampening", &T::rotationDampening)
        .field("zoomDampening", &T::zoomDampening)
        .field("xDeg", &T::xDeg)
        .field("yDeg", &T::yDeg)
        .field("currentDistance", &T::currentDistance)
        .field("desiredDistance", &T::desiredDistance)
        .field("correctedDistance", &T::correctedDistance);
}
RR_REGISTER(CameraOrbit)

}  // namespace rr::game
