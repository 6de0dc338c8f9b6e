/*
 * Applies the speed limit once in Start, then polls the player's vehicle each frame until it can
 * be controlled and sets the racer driving.
 */
#include "game/gameplay/RivalPace.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/DrivingLine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void RivalPace::Start() {
    if (!racer) racer = GetComponent<CarAI>();
    if (!racer) {
        Log::Debug("RivalPace on " + gameObject()->path() + ": no racer to pace");
        return;
    }
    const int vehicle = Prefs::Get().GetInt(keys::SelectedBus);
    // The index comes from saved prefs, so it is checked against the list before use.
    if (vehicle < 0 || vehicle >= static_cast<int>(topSpeeds.size())) return;
    racer->maximumSpeed = topSpeeds[static_cast<size_t>(vehicle)];
}

void RivalPace::Update() {
    // Once started_ is set, the player losing control later has no effect on the rival here.
    if (started_ || !racer) return;
    const VehicleController* player = PlayerVehicle();
    if (!player || !player->canControl) return;
    racer->driving = true;
    started_ = true;
}

void RivalPace::Describe(Reflect<RivalPace>& r) {
    r.field("racer", &RivalPace::racer).field("topSpeeds", &RivalPace::topSpeeds);
}
RR_REGISTER(RivalPace)

}  // namespace rr::game
