/*
 * Turns on-screen buttons, device tilt, a steering wheel or a joystick into gas, brake, steer,
 * handbrake and nitro values, worked out afresh on each call. Steering comes from the one source
 * controlMode selects, while the pedal buttons count in every mode. Enabled instances keep their
 * handles in a shared list, which Current() searches for the controls in use.
 */
#include "engine/vehicle/MobileControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/MobileJoystick.h"
#include "engine/vehicle/MobileSteeringWheel.h"

namespace rr {
namespace {

// Handles in the order their controls were enabled; the local static is built on first use,
// whatever order other statics start in.
std::vector<Handle>& Live() {
    static std::vector<Handle> l;
    return l;
}

float Pedal(const Button* b) { return IsHeld(b) ? 1.0f : 0.0f; }

}  // namespace

// An unassigned or non-interactable button reads as released.
bool IsHeld(const Button* b) { return b && b->IsInteractable() && b->pressed(); }

void MobileControls::SetControlMode(int mode) {
    if (mode < kArrows || mode > kJoystick) return;
    controlMode = mode;
    // A set's index is its mode number, so this shows one set and hides the rest; empty slots are
    // skipped.
    for (size_t i = 0; i < modeSets.size(); ++i)
        if (GameObject* set = modeSets[i].get()) set->SetActive(static_cast<int>(i) == mode);
}

void MobileControls::CalibrateTilt() { tiltCentre = Input::acceleration().x; }

float MobileControls::gasInput() const {
    float g = Pedal(gas.get());
    // The larger counts, not the sum: button held (1) with the stick at 0.4 gives 1.
    if (controlMode == kJoystick && joystick) g = std::max(g, std::max(joystick->value().y, 0.0f));
    return g;
}

float MobileControls::brakeInput() const {
    float b = Pedal(brake.get());
    if (controlMode == kJoystick && joystick) b = std::max(b, std::max(-joystick->value().y, 0.0f));
    return b;
}

float MobileControls::steerInput() const {
    switch (controlMode) {
        // Both arrows held cancel out to 0.
        case kArrows: return Pedal(right.get()) - Pedal(left.get());
        case kTilt: {
            const float x = Input::acceleration().x - tiltCentre;
            // The dead zone is tested before scaling and not subtracted: with 0.05 and sensitivity
            // 2, 0.04 gives 0 but 0.06 gives 0.12.
            if (std::fabs(x) < tiltDeadZone) return 0;
            return std::clamp(x * tiltSensitivity, -1.0f, 1.0f);
        }
        case kSteeringWheel: return steeringWheel ? steeringWheel->value() : 0.0f;
        case kJoystick: return joystick ? joystick->value().x : 0.0f;
        default: return 0;
    }
}

bool MobileControls::handbrakeInput() const { return IsHeld(handbrake.get()); }

bool MobileControls::nitroInput() const { return IsHeld(nitro.get()); }

MobileControls* MobileControls::Current() {
    auto& live = Live();
    // Newest first, so controls enabled last win; handles that no longer resolve are passed over.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if (auto* m = static_cast<MobileControls*>(Object::Lookup(*it)); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

void MobileControls::OnEnable() { Live().push_back(handle()); }

void MobileControls::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), handle()), live.end());
}

// The strings are separate from the C++ names, so renaming a member does not change them.
void MobileControls::Describe(Reflect<MobileControls>& r) {
    r.field("controlMode", &MobileControls::controlMode)
        .field("gas", &MobileControls::gas)
        .field("brake", &MobileControls::brake)
        .field("left", &MobileControls::left)
        .field("right", &MobileControls::right)
        .field("handbrake", &MobileControls::handbrake)
        .field("nitro", &MobileControls::nitro)
        .field("steeringWheel", &MobileControls::steeringWheel)
        .field("joystick", &MobileControls::joystick)
        .field("tiltSensitivity", &MobileControls::tiltSensitivity)
        .field("tiltDeadZone", &MobileControls::tiltDeadZone)
        .field("tiltCentre", &MobileControls::tiltCentre)
        .field("modeSets", &MobileControls::modeSets)
        .method("SetControlMode", &MobileControls::SetControlMode)
        .method("CalibrateTilt", &MobileControls::CalibrateTilt);
}
RR_REGISTER(MobileControls)

}  // namespace rr
