#pragma once
// The joystick of the on-screen driving controls: a finger pushes the knob away from the centre
// of the pad, as far as the pad's edge; sideways steers, up is gas and down is brake. The knob
// springs back to the centre when let go. Sits on the pad (a UI element with a graphic).
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace rr {

class RectTransform;

class MobileJoystick : public Component, public PointerHandler {
    RR_TYPE(MobileJoystick)
public:
    Ref<RectTransform> handle;  ///< the knob, moved to follow the finger (may be empty)
    float deadZone = 0.1f;      ///< share of the reach that still reads as centred

    /// x -1 left .. 1 right, y -1 down .. 1 up.
    glm::vec2 value() const;
    /// True while a finger holds the knob.
    bool held() const { return pointer_ != kNone; }

    /// Presses, drags and releases: one finger works the stick.
    unsigned pointerEvents() const override { return kDown | kUp | kDrag; }
    /// The finger that lands on the pad takes the knob there.
    void OnPointerDown(const PointerEventData& e) override;
    /// The knob follows that finger, up to the pad's edge.
    void OnDrag(const PointerEventData& e) override;
    /// Let go: back to the centre.
    void OnPointerUp(const PointerEventData& e) override;
    /// Hidden: let go.
    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    void Follow(glm::vec2 screen);
    void Centre();
    int pointer_ = kNone;
    glm::vec2 offset_{0};  // -1..1 of the reach, y up
};

}  // namespace rr
