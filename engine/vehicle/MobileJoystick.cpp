/*
 * Turns one finger's position on the pad into a stick value. Press and drag go through Follow,
 * which stores the offset and moves the knob; release and disabling go through Centre. The dead
 * zone is applied only in value, so the knob still shows small pushes.
 */
#include "engine/vehicle/MobileJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace rr {

glm::vec2 MobileJoystick::value() const {
    const float len = glm::length(offset_);
    // The second test guards the division below when deadZone is 0 and the stick is centred. With
    // a deadZone of 0.1, a push of 0.55 reads as 0.5.
    if (len <= deadZone || len <= 0) return {0, 0};
    // Rescale past the dead zone so the stick still reaches 1 at the edge.
    return offset_ / len * std::min((len - deadZone) / (1 - deadZone), 1.0f);
}

void MobileJoystick::OnPointerDown(const PointerEventData& e) {
    if (held()) return;
    pointer_ = e.pointerId;
    Follow(e.position);
}

void MobileJoystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void MobileJoystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = kNone;
    Centre();
}

void MobileJoystick::OnDisable() {
    // Later drags from the old finger no longer match, and a new press can take hold.
    pointer_ = kNone;
    Centre();
}

void MobileJoystick::Follow(glm::vec2 screen) {
    UiRect r;
    if (auto* g = GetComponent<Graphic>()) r = g->screenRect();
    else if (auto* rt = GetComponent<RectTransform>()) r = rt->screenRect();
    const float reach = std::min(r.w, r.h) * 0.5f;
    if (reach <= 0) return;
    glm::vec2 d = (screen - r.center()) / reach;
    d.y = -d.y;  // screen y grows downwards; the stick's up is gas
    const float len = glm::length(d);
    offset_ = len > 1 ? d / len : d;
    if (RectTransform* knob = handle.get()) {
        const RectTransform* pad = GetComponent<RectTransform>();
        // The knob is placed in the pad's own units, which need not match the screen pixels of
        // reach.
        const float units = pad ? std::min(pad->size().x, pad->size().y) * 0.5f : reach;
        knob->anchoredPosition = offset_ * units;
    }
}

void MobileJoystick::Centre() {
    offset_ = {0, 0};
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = {0, 0};
}

void MobileJoystick::Describe(Reflect<MobileJoystick>& r) {
    r.field("handle", &MobileJoystick::handle).field("deadZone", &MobileJoystick::deadZone);
}
RR_REGISTER(MobileJoystick)

}  // namespace rr
