#pragma once
// Someone on foot, moved by an on-screen joystick (or the arrow keys and WASD): up walks
// forward, down walks back, sideways turns. It walks on the flat (its height stays where the
// scene put it) and stops at anything solid in its way. Its own follow camera is shown while it is and hidden while it is not, so the
// view is the walker's whenever the walker is out.
#include "engine/core/Component.h"

namespace rr {

class MobileJoystick;

class Walker : public Component {
    RR_TYPE(Walker)
public:
    Ref<MobileJoystick> joystick;  ///< the stick that moves it (may be empty: keys only)
    Ref<GameObject> view;          ///< its follow camera's object, shown with it
    float walkSpeed = 4.0f;        ///< metres per second at full stick
    float turnSpeed = 120.0f;      ///< degrees per second at full stick sideways
    float radius = 0.35f;          ///< metres kept between the walker and anything solid ahead

    /// Shows its camera.
    void OnEnable() override;
    /// Hides its camera.
    void OnDisable() override;
    /// Walks and turns by this frame's stick.
    void Update() override;
};

}  // namespace rr
