/*
 * Maps between a value, its 0..1 fraction and a place on the track. SlideAxis holds the direction
 * handling, shared with the scrollbar: Along reads a fraction from a screen point and Span writes
 * one into anchors. A press or drag goes through Along to SetValue, which clamps, refreshes the
 * parts and then runs the bindings.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace rr {

SlideAxis SlideAxis::Parse(const std::string& d, const std::string& who) {
    if (d == "LeftToRight") return {0, false};
    if (d == "RightToLeft") return {0, true};
    if (d == "BottomToTop") return {1, false};
    if (d == "TopToBottom") return {1, true};
    // One flag serves all callers, so after the first bad name later ones fall back silently.
    static bool told = false;
    if (!told) Log::Error("ui: " + who + " has unknown direction \"" + d + "\"");
    told = true;
    return {0, false};
}

float SlideAxis::Along(const UiRect& r, glm::vec2 p) const {
    // Screen y grows downward but the fraction grows upward: with r.y 100 and r.h 200, a point at
    // y 150 gives (300 - 150) / 200 = 0.75. An empty rectangle counts as 0 instead of dividing by
    // zero.
    float t = axis == 0 ? (r.w > 0 ? (p.x - r.x) / r.w : 0) : (r.h > 0 ? (r.y + r.h - p.y) / r.h : 0);
    t = std::clamp(t, 0.f, 1.f);
    return reversed ? 1 - t : t;
}

void SlideAxis::Span(RectTransform& rt, float from, float to) const {
    if (reversed) {
        // Mirrors the span, so 0..0.3 becomes 0.7..1; the temporary keeps the old end from being
        // lost before both are computed.
        const float f = 1 - to;
        to = 1 - from;
        from = f;
    }
    rt.anchorMin[axis] = from;
    rt.anchorMax[axis] = to;
    // Across the axis the part stretches over its whole parent.
    rt.anchorMin[1 - axis] = 0;
    rt.anchorMax[1 - axis] = 1;
}

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, and sorting them lets a slider run backwards, say from
    // 10 down to 0.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below. Reversed limits work: 4 between 10 and 0 gives -6 /
    // -10 = 0.6.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetValue(float v) {
    const float before = value;
    value = Clamp(v);
    Refresh();
    if (value != before) InvokeBindings(onValueChanged, Value(value));
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    Refresh();
}

void Slider::Awake() { value = Clamp(value); }

void Slider::Refresh() {
    Selectable::Refresh();
    // The fields are public and can be written directly, so the value is brought into range again
    // here, without telling the bindings.
    value = Clamp(value);
    const SlideAxis a = SlideAxis::Parse(direction, "slider " + name());
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) a.Span(*fill, 0, t);
    // Both anchors meet at t, which leaves the handle's length along the axis to its sizeDelta.
    if (RectTransform* handle = handleRect.get()) a.Span(*handle, t, t);
}

// The track is the handle's parent (or the fill's, or the slider itself).
void Slider::FollowPointer(glm::vec2 screen) {
    RectTransform* part = handleRect.get() ? handleRect.get() : fillRect.get();
    GameObject* trackObject = part && part->gameObject()->parent() ? part->gameObject()->parent() : gameObject();
    const auto* track = trackObject->GetComponent<RectTransform>();
    if (!track) return;
    const float t = SlideAxis::Parse(direction, "slider " + name()).Along(track->screenRect(), screen);
    // With limits 0 and 10, t 0.37 asks for 3.7, which wholeNumbers turns into 4.
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::Pressed(const PointerEventData& e) { FollowPointer(e.position); }

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable() && Holds(e.pointerId)) FollowPointer(e.position);
}

void Slider::Describe(Reflect<Slider>& r) {
    r.base<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::SetValue);
}
RR_REGISTER(Slider)

}  // namespace rr
