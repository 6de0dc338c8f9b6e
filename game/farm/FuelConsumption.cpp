/*
 * Drains a tank while its vehicle is driven, governed by two flags: burning_ follows getting in
 * and out, and dry_ is set once and not cleared here. Controls are granted only in
 * StartComsumption, and only if the tank isn't dry. Update burns fuel, redraws the gauge and, on
 * reaching zero, takes the controls away and reports the failure.
 */
#include "game/farm/FuelConsumption.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {
constexpr const char* kParkedTag = "Untagged";
}  // namespace

VehicleController* FuelConsumption::Vehicle() { return GetComponent<VehicleController>(); }

void FuelConsumption::Start() {
    if (VehicleController* v = Vehicle()) v->canControl = false;
    Show();
}

void FuelConsumption::StartComsumption() {
    burning_ = true;
    gameObject()->SetTag(std::string(tags::Player));
    // A dry vehicle can still be entered and followed by the camera, but it doesn't answer the
    // controls.
    if (VehicleController* v = Vehicle()) v->canControl = !dry_;
    if (VehicleCamera* cam = vehicleCamera.get()) {
        cam->target = gameObject();
        cam->ResetView();
    }
}

void FuelConsumption::StopComsumption() {
    burning_ = false;
    // Takes the player tag off, so a search by that tag no longer finds the parked vehicle.
    gameObject()->SetTag(kParkedTag);
    if (VehicleController* v = Vehicle()) v->canControl = false;
}

void FuelConsumption::Update() {
    if (!burning_ || dry_) return;
    const VehicleController* v = Vehicle();
    const float gas = v ? std::clamp(v->gasInput, 0.0f, 1.0f) : 0.0f;
    // With the default rates, full throttle burns 0.2 + 1.5 = 1.7 litres a second, so 100 litres
    // last about 59 seconds, against 500 at idle. The floor keeps the tank from going negative.
    fuel = std::max(fuel - (idleBurn + gas * gasBurn) * Time::Get().deltaTime, 0.0f);
    Show();
    if (fuel > 0) return;
    // Set before the failure is reported, so later frames return early and it is reported once.
    dry_ = true;
    Log::Info("FuelConsumption: " + gameObject()->name() + " has run dry");
    if (VehicleController* c = Vehicle()) c->canControl = false;
    // The scene is searched only when no manager was assigned, and the first one found is kept.
    if (!gameManager)
        for (GameObject* root : World::Get().roots())
            if (auto* m = root->GetComponentInChildren<GameManager>()) {
                gameManager = m;
                break;
            }
    if (GameManager* m = gameManager.get()) m->levelFailed();
}

void FuelConsumption::Show() {
    // A capacity of zero shows an empty bar instead of dividing by zero.
    if (Image* bar = fill.get()) bar->fillAmount = capacity > 0 ? std::clamp(fuel / capacity, 0.0f, 1.0f) : 0.0f;
}

void FuelConsumption::Describe(Reflect<FuelConsumption>& r) {
    r.field("fuel", &FuelConsumption::fuel)
        .field("capacity", &FuelConsumption::capacity)
        .field("idleBurn", &FuelConsumption::idleBurn)
        .field("gasBurn", &FuelConsumption::gasBurn)
        .field("fill", &FuelConsumption::fill)
        .field("vehicleCamera", &FuelConsumption::vehicleCamera)
        .field("gameManager", &FuelConsumption::gameManager)
        .method("StartComsumption", &FuelConsumption::StartComsumption)
        .method("StopComsumption", &FuelConsumption::StopComsumption);
}
RR_REGISTER(FuelConsumption)

}  // namespace rr::game
