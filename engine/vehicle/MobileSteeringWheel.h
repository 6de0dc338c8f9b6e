#pragma once
// The steering wheel of the on-screen driving controls: a finger turns it by dragging round its
// centre, up to `maximumSteeringAngle` either way, and it springs back to straight when let go.
// Sits on a UI element with a graphic (the wheel picture), which it turns to match.
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace rr {

class MobileSteeringWheel : public Component, public PointerHandler {
    RR_TYPE(MobileSteeringWheel)
public:
    float maximumSteeringAngle = 180;  ///< degrees of wheel turn for full lock
    float releaseSpeed = 360;          ///< degrees per second back to straight once let go
    float deadZonePixels = 12;         ///< a finger this close to the centre does not turn it
    float wheelAngle = 0;              ///< degrees, positive clockwise (steering right)

    /// -1 full left .. 1 full right.
    float value() const;
    /// True while a finger holds it.
    bool held() const { return pointer_ != kNone; }

    /// Presses, drags and releases: one finger turns the wheel.
    unsigned pointerEvents() const override { return kDown | kUp | kDrag; }
    /// The first finger on the wheel takes hold of it.
    void OnPointerDown(const PointerEventData& e) override;
    /// Turns by the change of the finger's angle round the centre.
    void OnDrag(const PointerEventData& e) override;
    /// A last turn to where the finger lifted, then let go.
    void OnPointerUp(const PointerEventData& e) override;
    /// Hidden: let go.
    void OnDisable() override;
    /// Springs back while not held, and turns the picture.
    void Update() override;

private:
    static constexpr int kNone = -1000;
    glm::vec2 center() const;
    int pointer_ = kNone;
    float lastPointerAngle_ = 0;
};

}  // namespace rr
