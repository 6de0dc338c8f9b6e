/*
 * Burns a task's fuel allowance and reports once when it is gone. Start picks the allowance by the
 * selected task, Update takes off the distance driven plus a share for the throttle, and RunDry
 * tells the gameplay controller. Fuel is measured in metres of driving, and a capacity of 0 means
 * the task has no fuel limit.
 */
#include "game/gameplay/FuelGauge.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/TruckGamePlay.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void FuelGauge::Start() {
    const int task = Prefs::Get().GetInt(keys::SelectedTask);
    // A task outside the list, or a negative entry, gives 0: with four entries, task 4 has no
    // limit.
    capacity_ = task >= 0 && task < static_cast<int>(taskFuel.size()) ? std::max(taskFuel[static_cast<size_t>(task)], 0.0f) : 0.0f;
    fuel_ = capacity_;
    if (gauge) gauge->SetActive(capacity_ > 0);
    Show();
}

void FuelGauge::Show() {
    if (!fill) fill = GetComponent<Image>();
    // An unlimited task shows a full bar, which also avoids dividing by zero; 300 left of 1200
    // shows 0.25.
    if (fill) fill->fillAmount = capacity_ > 0 ? fuel_ / capacity_ : 1.0f;
}

void FuelGauge::Update() {
    if (capacity_ <= 0 || empty_) return;
    if (!vehicle)
        if (GameObject* player = playerLookup_.Get(tags::Player)) vehicle = player->GetComponent<VehicleController>();
    if (!vehicle) return;
    // Speed rather than the change of position: a respawn or a placement moves the vehicle
    // without burning anything.
    const float dt = Time::Get().deltaTime;
    // Speed is in km/h, so 72 km/h is 20 m/s and a frame of 0.02 s burns 0.4. A negative speed
    // burns nothing here.
    const float metres = std::max(vehicle->speed, 0.0f) / 3.6f * dt;
    // The throttle costs up to gasBurn metres per second on top, so revving on the spot also
    // empties the tank.
    const float idle = std::clamp(vehicle->gasInput, 0.0f, 1.0f) * gasBurn * dt;
    fuel_ = std::max(fuel_ - metres - idle, 0.0f);
    Show();
    if (fuel_ <= 0) RunDry();
}

void FuelGauge::RunDry() {
    // Set before the lookup, so Update stops burning and the report is tried only once, even if no
    // controller is found.
    empty_ = true;
    Log::Info("FuelGauge: the tank is dry");
    GameObject* controller = Gpc ? Gpc.get() : GameObject::Find(objects::GamePlayController);
    TruckGamePlay* gameplay = controller ? controller->GetComponent<TruckGamePlay>() : nullptr;
    if (!gameplay) {
        Log::Debug("FuelGauge on " + gameObject()->path() + ": no TruckGamePlay to report the empty tank to");
        return;
    }
    gameplay->OutOfFuel();
}

void FuelGauge::Describe(Reflect<FuelGauge>& r) {
    r.field("taskFuel", &FuelGauge::taskFuel)
        .field("gasBurn", &FuelGauge::gasBurn)
        .field("vehicle", &FuelGauge::vehicle)
        .field("fill", &FuelGauge::fill)
        .field("gauge", &FuelGauge::gauge)
        .field("Gpc", &FuelGauge::Gpc);
}
RR_REGISTER(FuelGauge)

}  // namespace rr::game
