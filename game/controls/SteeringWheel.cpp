#include "game/controls/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace rr::game {
namespace {

constexpr int kFree = -1000;

}  // namespace

SteeringWheel::SteeringWheel() {
    maximumSteeringAngle = 200;
    releaseSpeed = 200;
    deadZonePixels = 20;
}

void SteeringWheel::FindCentre() {
    if (UI_Element) {
        centerPoint = UI_Element->screenRect().center();
    } else if (auto* rt = GetComponent<RectTransform>()) {
        centerPoint = rt->screenRect().center();
    }
}

// Unsigned, 0 straight up to 180 straight down, whichever side the finger is on; the side
// decides which way a change of it turns the wheel.
float SteeringWheel::PointerAngle(glm::vec2 p) const {
    const glm::vec2 v = p - centerPoint;
    const float len = glm::length(v);
    if (len <= 0) return 0;
    return glm::degrees(std::acos(std::clamp(-v.y / len, -1.0f, 1.0f)));  // screen y grows down
}

void SteeringWheel::Start() { FindCentre(); }

void SteeringWheel::PressEvent(const PointerEventData& e) {
    // The wheel may have moved since the first frame (a turned phone, a new safe area).
    FindCentre();
    wheelBeingHeld = true;
    wheelPrevAngle = PointerAngle(e.position);
}

void SteeringWheel::DragEvent(const PointerEventData& e) {
    const float a = PointerAngle(e.position);
    // Close to the centre the angle swings wildly for a tiny move: follow it without turning.
    if (glm::length(e.position - centerPoint) > deadZonePixels) {
        wheelAngle += e.position.x > centerPoint.x ? a - wheelPrevAngle : -(a - wheelPrevAngle);
        wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    }
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const PointerEventData& e) {
    DragEvent(e);
    wheelBeingHeld = false;
}

void SteeringWheel::OnPointerDown(const PointerEventData& e) {
    if (finger_ != kFree) return;  // a second finger on the wheel does not take it over
    finger_ = e.pointerId;
    PressEvent(e);
}

void SteeringWheel::OnDrag(const PointerEventData& e) {
    if (e.pointerId == finger_) DragEvent(e);
}

void SteeringWheel::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != finger_) return;
    finger_ = kFree;
    ReleaseEvent(e);
}

void SteeringWheel::OnDisable() {
    finger_ = kFree;
    wheelBeingHeld = false;
}

void SteeringWheel::Update() {
    if (!wheelBeingHeld && std::fabs(wheelAngle) > 1e-4f) {
        const float step = releaseSpeed * Time::Get().deltaTime;
        wheelAngle = step > std::fabs(wheelAngle) ? 0.0f : wheelAngle - std::copysign(step, wheelAngle);
    }
    Transform& picture = UI_Element ? UI_Element->transform() : transform();
    picture.SetLocalRotation(glm::angleAxis(glm::radians(-wheelAngle), glm::vec3(0, 0, 1)));
}

void SteeringWheel::Describe(Reflect<SteeringWheel>& r) {
    r.base<MobileSteeringWheel>()
        .field("UI_Element", &SteeringWheel::UI_Element)
        .field("centerPoint", &SteeringWheel::centerPoint)
        .field("wheelReleasedSpeed", static_cast<float SteeringWheel::*>(&MobileSteeringWheel::releaseSpeed))
        .field("wheelPrevAngle", &SteeringWheel::wheelPrevAngle)
        .field("wheelBeingHeld", &SteeringWheel::wheelBeingHeld);
}
RR_REGISTER(SteeringWheel)

}  // namespace rr::game
