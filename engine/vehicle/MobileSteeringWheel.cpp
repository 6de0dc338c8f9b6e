#include "engine/vehicle/MobileSteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace rr {
namespace {

// Clockwise angle of the finger round the centre, degrees; screen y grows downwards, so this is
// the usual maths angle with y flipped.
float PointerAngle(glm::vec2 centre, glm::vec2 p) {
    return glm::degrees(std::atan2(p.x - centre.x, centre.y - p.y));
}

float Wrap180(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

}  // namespace

glm::vec2 MobileSteeringWheel::center() const {
    if (auto* g = GetComponent<Graphic>()) return g->screenRect().center();
    if (auto* rt = GetComponent<RectTransform>()) return rt->screenRect().center();
    return {0, 0};
}

float MobileSteeringWheel::value() const {
    if (maximumSteeringAngle <= 0) return 0;
    return std::clamp(wheelAngle / maximumSteeringAngle, -1.0f, 1.0f);
}

void MobileSteeringWheel::OnPointerDown(const PointerEventData& e) {
    if (held()) return;  // a second finger on the wheel does not take it over
    pointer_ = e.pointerId;
    lastPointerAngle_ = PointerAngle(center(), e.position);
}

void MobileSteeringWheel::OnDrag(const PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    const glm::vec2 c = center();
    const float a = PointerAngle(c, e.position);
    // Near the centre the angle swings wildly for a tiny move; follow it without turning.
    if (glm::length(e.position - c) > deadZonePixels)
        wheelAngle = std::clamp(wheelAngle + Wrap180(a - lastPointerAngle_), -maximumSteeringAngle, maximumSteeringAngle);
    lastPointerAngle_ = a;
}

void MobileSteeringWheel::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    OnDrag(e);
    pointer_ = kNone;
}

void MobileSteeringWheel::OnDisable() { pointer_ = kNone; }

void MobileSteeringWheel::Update() {
    if (!held() && wheelAngle != 0) {
        const float step = releaseSpeed * Time::Get().deltaTime;
        wheelAngle = std::fabs(wheelAngle) <= step ? 0.0f : wheelAngle - std::copysign(step, wheelAngle);
    }
    // Clockwise on screen is a turn about the view axis by minus the angle.
    transform().SetLocalRotation(glm::angleAxis(glm::radians(-wheelAngle), glm::vec3(0, 0, 1)));
}

void MobileSteeringWheel::Describe(Reflect<MobileSteeringWheel>& r) {
    r.field("maximumSteeringAngle", &MobileSteeringWheel::maximumSteeringAngle)
        .field("releaseSpeed", &MobileSteeringWheel::releaseSpeed)
        .field("deadZonePixels", &MobileSteeringWheel::deadZonePixels)
        .field("wheelAngle", &MobileSteeringWheel::wheelAngle);
}
RR_REGISTER(MobileSteeringWheel)

}  // namespace rr
