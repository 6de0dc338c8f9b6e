#pragma once
// The on-screen steering wheel of the drive: a finger turns it by dragging round its centre, it
// stops at `maximumSteeringAngle` either way and springs back to straight when let go. It is the
// wheel the touch controls steer with in steering-wheel mode, so it stands in for the package's
// own wheel there and gives its turn as the steering.
#include "engine/ui/Graphic.h"
#include "engine/vehicle/MobileSteeringWheel.h"

namespace rr::game {

class SteeringWheel : public MobileSteeringWheel {
    RR_TYPE(SteeringWheel)
public:
    Ref<Graphic> UI_Element;      ///< the wheel picture; it turns with the wheel
    glm::vec2 centerPoint{0};     ///< screen pixels: the picture's centre
    float wheelPrevAngle = 0;     ///< degrees from straight up of the finger at its last event
    bool wheelBeingHeld = false;  ///< a finger holds the wheel
    // Inherited and used as the wheel's own: maximumSteeringAngle (200 here), releaseSpeed
    // (as wheelReleasedSpeed, 200 degrees a second), deadZonePixels (20) and wheelAngle.

    SteeringWheel();

    /// wheelAngle / maximumSteeringAngle, -1..1.
    float GetClampedValue() const { return value(); }
    /// wheelAngle, degrees, positive clockwise.
    float GetAngle() const { return wheelAngle; }
    /// A finger lands on the wheel.
    void PressEvent(const PointerEventData& e);
    /// That finger moves: the wheel turns by the change of its angle round the centre.
    void DragEvent(const PointerEventData& e);
    /// One last turn to where it lifted, then the wheel is free.
    void ReleaseEvent(const PointerEventData& e);

    /// Finds the picture's centre.
    void Start() override;
    /// Springs back while free, and turns the picture.
    void Update() override;
    /// Routes the pointer to PressEvent.
    void OnPointerDown(const PointerEventData& e) override;
    /// Routes the pointer to DragEvent.
    void OnDrag(const PointerEventData& e) override;
    /// Routes the pointer to ReleaseEvent.
    void OnPointerUp(const PointerEventData& e) override;
    /// Hidden: let go (it springs back when shown again).
    void OnDisable() override;

private:
    void FindCentre();
    float PointerAngle(glm::vec2 p) const;
    int finger_ = -1000;
};

}  // namespace rr::game
