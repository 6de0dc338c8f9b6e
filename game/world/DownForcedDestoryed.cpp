/*
 * Disables the downforce component of the first player vehicle to enter and schedules its return
 * by name. The reference to the vehicle carries it from the trigger to the delayed call, and the
 * counter keeps the trigger from firing twice.
 */
#include "game/world/DownForcedDestoryed.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/controls/downforce.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kWithoutDownforce = 5.0f;

}  // namespace

void DownForcedDestoryed::OnTriggerEnter(Collider* other) {
    if (!other || cont != 0) return;
    GameObject* vehicle = other->gameObject();
    if (!vehicle->CompareTag(tags::Player)) return;
    downforce* press = Need(vehicle->GetComponent<downforce>(), *this, "the vehicle's downforce");
    if (!press) return;
    press->SetEnabled(false);
    refrenceobj = vehicle;
    // The scheduled name has to match the one Describe registers for the method.
    Invoke(Name(calls::waitForGetDown), kWithoutDownforce);
    // Counted only once the effect is in place: a vehicle without the component returns earlier
    // and leaves the trigger ready for the next one.
    ++cont;
}

void DownForcedDestoryed::waitForGetDown() {
    GameObject* vehicle = Need(refrenceobj, *this, "refrenceobj");
    if (!vehicle) return;
    if (downforce* press = Need(vehicle->GetComponent<downforce>(), *this, "the vehicle's downforce"))
        press->SetEnabled(true);
}

void DownForcedDestoryed::Describe(Reflect<DownForcedDestoryed>& r) {
    r.field("refrenceobj", &DownForcedDestoryed::refrenceobj)
        .field("cont", &DownForcedDestoryed::cont)
        .method("waitForGetDown", &DownForcedDestoryed::waitForGetDown);
}

RR_REGISTER(DownForcedDestoryed)

}  // namespace rr::game
