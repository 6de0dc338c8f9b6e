/*
 * Switches the player between walking and driving, with selectedVehicle and isDudeDriver as the
 * shared state. The repeating scan fills selectedVehicle while the farmer walks; VehicleSelection
 * then sets isDudeDriver, which freezes the scan so the choice survives until VehicleDisSelection
 * uses it. The vehicle itself is started and stopped by messages, and the game controller is told
 * the index of the one chosen. Icons, driver figures and gauges are switched on by kind but
 * switched off all together.
 */
#include "game/farm/FarmerController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// Scene references may be left empty: such an object is simply passed over.
void Set(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

constexpr float kScanPeriod = 1.0f;

}  // namespace

void FarmerController::Start() {
    isTractorTralli = isTractor = isThresher = false;
    HideDressing();
    if (GameObject* gpc = GamePlayController.get())
        gpc->SendMessage(messages::initPlayerPosition, Value(gameObject()));
    Set(SelectButton, false);
    Set(DisSelectButton, false);
    Set(DriveController, false);
    Set(JoyStick, true);
    Init();
}

void FarmerController::Init() {
    selectedVehicle = nullptr;
    Set(Maincamera, false);
    Set(Dude, true);
    // The first scan comes one period after the start, so the get-in button can't appear during
    // the first second.
    InvokeRepeating(Name("VehicleUpdate"), kScanPeriod, kScanPeriod);
}

void FarmerController::VehicleUpdate() { CalculateDistance(); }

void FarmerController::CalculateDistance() {
    // The timer goes on ticking during a drive; this return keeps it from replacing the driven
    // vehicle or bringing back the get-in button.
    if (isDudeDriver) return;
    const glm::vec3 here = transform().position();
    for (const Ref<GameObject>& ref : vehicles) {
        GameObject* v = ref.get();
        if (!v || v->destroying()) continue;
        // List order decides, not distance: with a reach of 10, a vehicle 9 away listed before one
        // 3 away is the one offered.
        if (glm::distance(v->transform().position(), here) <= minDistanceFromVehicle) {
            selectedVehicle = v;
            Set(SelectButton, true);
            return;
        }
        // Cleared at each vehicle out of reach, so after a pass over vehicles that are all too far
        // away none is left chosen. One in reach further down the list sets it again.
        selectedVehicle = nullptr;
        Set(SelectButton, false);
    }
}

void FarmerController::VehicleSelection() {
    Set(DriveController, true);
    Set(DisSelectButton, true);
    Set(SelectButton, false);
    Set(JoyStick, false);
    GameObject* v = selectedVehicle.get();
    // The position in the list is needed as well as the vehicle, because it tells the kind. An
    // empty choice would match an empty slot, which is why v is tested too.
    const auto at = std::find_if(vehicles.begin(), vehicles.end(), [v](const Ref<GameObject>& r) { return r.get() == v; });
    if (v && at != vehicles.end()) {
        const int i = static_cast<int>(at - vehicles.begin());
        Log::Debug("FarmerController: getting into vehicle " + std::to_string(i));
        if (GameObject* gpc = GamePlayController.get()) gpc->SendMessage(messages::SelectingVehicle, Value(i));
        isDudeDriver = true;
        v->SendMessage(messages::StartComsumption);
        // Each kind's icon, driver figure and gauge; a fourth vehicle gets none.
        struct Dressing {
            // Pointers let the table refer to the members themselves, so setting a row's flag
            // changes this component. The rows must keep the order of the vehicles list: index 1
            // shows HarvestIcon, HarvestMan and ThresherFuel and sets isThresher.
            const Ref<GameObject>* icon;
            const Ref<GameObject>* man;
            const Ref<GameObject>* fuel;
            bool* flag;
        } const rows[] = {{&TractorTralliIcon, &TractorTralliMan, &TractorTralliFuel, &isTractorTralli},
                          {&HarvestIcon, &HarvestMan, &ThresherFuel, &isThresher},
                          {&TractorIcon, &TractorMan, &TractorFuel, &isTractor}};
        // The bound must match the number of rows above.
        if (i < 3) {
            const Dressing& d = rows[i];
            Set(*d.icon, true);
            Set(*d.man, true);
            Set(*d.fuel, true);
            *d.flag = true;
        }
    } else {
        Log::Debug("FarmerController: no vehicle within reach to get into");
    }
    // The walker (and its camera) goes before the vehicle camera comes, so only one camera
    // listens at a time.
    Set(Dude, false);
    Set(Maincamera, true);
}

void FarmerController::VehicleDisSelection() {
    // Relies on the choice kept since getting in; without it the method returns before changing
    // anything.
    GameObject* v = selectedVehicle.get();
    if (!v) {
        Missing(*this, "no vehicle to get out of");
        return;
    }
    v->SendMessage(messages::StopComsumption);
    // The vehicle camera goes off before the walker comes back, the same one-camera rule as when
    // getting in.
    Set(Maincamera, false);
    Set(Dude, true);
    // The vehicle's first child marks the spot where the walker is put down, so the order of its
    // children matters. Without a child the walker reappears where it was.
    if (GameObject* dude = Dude.get())
        if (GameObject* anchor = v->GetChild(0)) dude->transform().SetPosition(anchor->transform().position());
    // Lets the scan work again; its next tick decides whether the get-in button returns.
    isDudeDriver = false;
    Set(DisSelectButton, false);
    Set(DriveController, false);
    Set(JoyStick, true);
    HideDressing();
    isTractorTralli = isTractor = isThresher = false;
}

void FarmerController::HideDressing() {
    // Covers every kind, so neither caller needs to know which vehicle was driven. An object added
    // to the table in VehicleSelection has to be added here too.
    for (const Ref<GameObject>* o : {&HarvestIcon, &TractorIcon, &TractorTralliIcon, &TractorTralliMan, &HarvestMan,
                                     &TractorMan, &TractorFuel, &ThresherFuel, &TractorTralliFuel})
        Set(*o, false);
}

void FarmerController::Describe(Reflect<FarmerController>& r) {
    // The scan is started by the text name "VehicleUpdate", which must stay the same as the one
    // given here.
    r.field("vehicles", &FarmerController::vehicles)
        .field("HarvestIcon", &FarmerController::HarvestIcon)
        .field("TractorIcon", &FarmerController::TractorIcon)
        .field("TractorTralliIcon", &FarmerController::TractorTralliIcon)
        .field("selectedVehicle", &FarmerController::selectedVehicle)
        .field("Maincamera", &FarmerController::Maincamera)
        .field("Dude", &FarmerController::Dude)
        .field("minDistanceFromVehicle", &FarmerController::minDistanceFromVehicle)
        .field("SelectButton", &FarmerController::SelectButton)
        .field("DisSelectButton", &FarmerController::DisSelectButton)
        .field("GamePlayController", &FarmerController::GamePlayController)
        .field("DriveController", &FarmerController::DriveController)
        .field("JoyStick", &FarmerController::JoyStick)
        .field("TractorTralliMan", &FarmerController::TractorTralliMan)
        .field("HarvestMan", &FarmerController::HarvestMan)
        .field("TractorMan", &FarmerController::TractorMan)
        .field("TractorFuel", &FarmerController::TractorFuel)
        .field("ThresherFuel", &FarmerController::ThresherFuel)
        .field("TractorTralliFuel", &FarmerController::TractorTralliFuel)
        .field("isTractorTralli", &FarmerController::isTractorTralli)
        .field("isTractor", &FarmerController::isTractor)
        .field("isThresher", &FarmerController::isThresher)
        .field("isDudeDriver", &FarmerController::isDudeDriver)
        .method("Init", &FarmerController::Init)
        .method("VehicleUpdate", &FarmerController::VehicleUpdate)
        .method("CalculateDistance", &FarmerController::CalculateDistance)
        .method("VehicleSelection", &FarmerController::VehicleSelection)
        .method("VehicleDisSelection", &FarmerController::VehicleDisSelection);
}
RR_REGISTER(FarmerController)

}  // namespace rr::game
