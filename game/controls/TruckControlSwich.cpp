#include "game/controls/TruckControlSwich.h"

#include "engine/vehicle/MobileControls.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {

void TruckControlSwich::ShowOnly(const Ref<GameObject>& icon) {
    GameObject* shown = icon.get();
    if (!Show(steeringWheel, shown == steeringWheel.get(), *this, "steeringWheel") ||
        !Show(arrowBTN, shown == arrowBTN.get(), *this, "arrowBTN"))
        return;
    // tilt and the stick have their pictures only where the scene gives them
    for (GameObject* other : {tiltIcon.get(), joystickIcon.get()})
        if (other) other->SetActive(other == shown);
}

void TruckControlSwich::changeController() {
    if (!Need(switchBTN, *this, "switchBTN")) return;
    isSteering = !isSteering;
    // Not steering any more: the button shows the wheel; steering again: it shows the arrows.
    ShowOnly(isSteering ? arrowBTN : steeringWheel);
}

void TruckControlSwich::ShowMode(int mode) {
    if (!Need(switchBTN, *this, "switchBTN")) return;
    const Ref<GameObject>* icon = nullptr;
    switch (mode) {
        case MobileControls::kArrows: icon = &arrowBTN; break;
        case MobileControls::kTilt: icon = &tiltIcon; break;
        case MobileControls::kSteeringWheel: icon = &steeringWheel; break;
        case MobileControls::kJoystick: icon = &joystickIcon; break;
        default: return;
    }
    // the next tap on the button goes to the wheel from the arrows, and to the arrows from the rest
    isSteering = mode == MobileControls::kArrows;
    ShowOnly(*icon);
}

void TruckControlSwich::Describe(Reflect<TruckControlSwich>& r) {
    r.field("switchBTN", &TruckControlSwich::switchBTN)
        .field("steeringWheel", &TruckControlSwich::steeringWheel)
        .field("arrowBTN", &TruckControlSwich::arrowBTN)
        .field("tiltIcon", &TruckControlSwich::tiltIcon)
        .field("joystickIcon", &TruckControlSwich::joystickIcon)
        .field("isSteering", &TruckControlSwich::isSteering)
        .method("changeController", &TruckControlSwich::changeController)
        .method("ShowMode", &TruckControlSwich::ShowMode);
}
RR_REGISTER(TruckControlSwich)

}  // namespace rr::game
