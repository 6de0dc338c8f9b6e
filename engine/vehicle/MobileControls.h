#pragma once
// The on-screen driving controls of a touch screen. The mode picks what steers:
//   0 arrows          the left and right buttons
//   1 tilt            leaning the phone (the accelerometer's sideways pull)
//   2 steering wheel  the on-screen wheel, turned by dragging round it
//   3 joystick        the stick's sideways push (its up and down also work the pedals)
// Gas, brake, handbrake and nitro are buttons in every mode. Tilt reads straight at the hold the
// player last calibrated, so a phone held at any angle steers from there. Each finger is routed to its own
// control by the UI, so a thumb on the gas and another on a steering control both count.
// The vehicle controller reads the live instance; several on screen at once: the newest wins.
#include <vector>

#include "engine/core/Component.h"

namespace rr {

class Button;
class MobileSteeringWheel;
class MobileJoystick;

class MobileControls : public Component {
    RR_TYPE(MobileControls)
public:
    /// The modes, by the numbers scenes and saved settings use.
    enum Mode : int { kArrows = 0, kTilt = 1, kSteeringWheel = 2, kJoystick = 3 };

    int controlMode = kArrows;             ///< 0..3, see above
    Ref<Button> gas;                       ///< held: full gas
    Ref<Button> brake;                     ///< held: full brake (reverse once stopped)
    Ref<Button> left;                      ///< arrows mode: steer left
    Ref<Button> right;                     ///< arrows mode: steer right
    Ref<Button> handbrake;                 ///< held: rear wheels locked
    Ref<Button> nitro;                     ///< held: nitro
    Ref<MobileSteeringWheel> steeringWheel;  ///< steering-wheel mode
    Ref<MobileJoystick> joystick;          ///< joystick mode
    float tiltSensitivity = 2.5f;          ///< full lock at a sideways pull of 1/this g
    float tiltDeadZone = 0.05f;            ///< g of sideways pull that still reads as straight
    float tiltCentre = 0;                  ///< g of sideways pull that is straight: how the player holds the phone
    std::vector<Ref<GameObject>> modeSets;  ///< by mode, the controls shown in it (entries may be empty)

    /// Switches mode and shows that mode's controls; values outside 0..3 leave it as it is.
    void SetControlMode(int mode);
    /// Takes the way the phone is held now as straight ahead for tilt steering.
    void CalibrateTilt();

    /// Gas as the player is working it now, 0..1.
    float gasInput() const;
    /// Brake, 0..1.
    float brakeInput() const;
    /// Steering from this mode's control, -1 full left .. 1 full right.
    float steerInput() const;
    /// True while the handbrake button is held.
    bool handbrakeInput() const;
    /// True while the nitro button is held (by a finger or by code).
    bool nitroInput() const;

    /// The controls the player's vehicle reads (the most recently enabled live one), or null.
    static MobileControls* Current();

    /// Joins the live controls the vehicle may read.
    void OnEnable() override;
    /// Leaves them.
    void OnDisable() override;
};

/// True while a button is held and takes input (interactable, on an active object).
bool IsHeld(const Button* b);

}  // namespace rr
