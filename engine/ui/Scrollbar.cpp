/*
 * Turns a pointer position into a 0..1 scroll value and the value back into the handle's anchors.
 * A press records where the handle was taken, and drags by that pointer reuse the offset, both
 * ending in SetValue. Pointer maths reads the screen rectangle of the last layout, whereas Refresh
 * only writes anchors for the next one.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

namespace rr {

void Scrollbar::SetValue(float v) {
    const float before = value;
    value = std::clamp(v, 0.f, 1.f);
    Refresh();
    // The comparison is made after clamping, so SetValue(1.5) on a bar already at 1 tells no one.
    if (value != before) InvokeBindings(onValueChanged, Value(value));
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value = std::clamp(v, 0.f, 1.f);
    Refresh();
}

void Scrollbar::Refresh() {
    Selectable::Refresh();
    value = std::clamp(value, 0.f, 1.f);
    size = std::clamp(size, 0.f, 1.f);
    if (RectTransform* handle = handleRect.get()) {
        // The value covers only the room the handle leaves free: value 0.5 with size 0.2 spans 0.4
        // to 0.6, and value 1 ends exactly at 1.
        const float from = value * (1 - size);
        SlideAxis::Parse(direction, "scrollbar " + name()).Span(*handle, from, from + size);
    }
}

// The handle's centre follows the pointer, offset by where the handle was taken.
void Scrollbar::FollowPointer(glm::vec2 screen) {
    RectTransform* handle = handleRect.get();
    GameObject* parent = handle ? handle->gameObject()->parent() : nullptr;
    const auto* track = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!track) return;
    const SlideAxis a = SlideAxis::Parse(direction, "scrollbar " + name());
    const UiRect r = track->screenRect();
    const float length = a.axis == 0 ? r.w : r.h;
    const float travel = length * (1 - size);
    // A handle as long as its track has nowhere to go, and the division below would be by zero.
    if (travel <= 0) return;
    const glm::vec2 p = screen - (a.axis == 0 ? glm::vec2(grab_, 0) : glm::vec2(0, grab_));
    // Along() gives the pointer's place on the whole track; the handle centre travels the
    // track less half a handle at each end.
    const float t = a.Along(r, p);
    // Inverse of the placement in Refresh: on a 200 pixel track with size 0.2, t 0.5 gives (100 -
    // 20) / 160 = 0.5.
    SetValue((t * length - length * size * 0.5f) / travel);
}

void Scrollbar::Pressed(const PointerEventData& e) {
    // Stays 0 for a press on the bare track, which brings the handle's centre to the pointer as
    // far as the ends allow.
    grab_ = 0;
    if (RectTransform* handle = handleRect.get()) {
        const UiRect h = handle->screenRect();
        if (h.Contains(e.position)) {
            const SlideAxis a = SlideAxis::Parse(direction, "scrollbar " + name());
            grab_ = a.axis == 0 ? e.position.x - h.center().x : e.position.y - h.center().y;
        }
    }
    FollowPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (IsInteractable() && Holds(e.pointerId)) FollowPointer(e.position);
}

void Scrollbar::Describe(Reflect<Scrollbar>& r) {
    r.base<Selectable>()
        .field("value", &Scrollbar::value)
        .field("size", &Scrollbar::size)
        .field("direction", &Scrollbar::direction)
        .field("handleRect", &Scrollbar::handleRect)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .method("SetValue", &Scrollbar::SetValue);
}
RR_REGISTER(Scrollbar)

}  // namespace rr
