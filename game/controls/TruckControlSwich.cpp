#include "game/controls/TruckControlSwich.h"

#include "game/gameplay/SceneRef.h"

namespace rr::game {

void TruckControlSwich::changeController() {
    if (!Need(switchBTN, *this, "switchBTN")) return;
    isSteering = !isSteering;
    // Not steering any more: the button offers the wheel; steering again: it offers the arrows.
    if (!Show(steeringWheel, !isSteering, *this, "steeringWheel")) return;
    Show(arrowBTN, isSteering, *this, "arrowBTN");
}

void TruckControlSwich::Describe(Reflect<TruckControlSwich>& r) {
    r.field("switchBTN", &TruckControlSwich::switchBTN)
        .field("steeringWheel", &TruckControlSwich::steeringWheel)
        .field("arrowBTN", &TruckControlSwich::arrowBTN)
        .field("isSteering", &TruckControlSwich::isSteering)
        .method("changeController", &TruckControlSwich::changeController);
}
RR_REGISTER(TruckControlSwich)

}  // namespace rr::game
