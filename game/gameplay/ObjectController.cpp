/*
 * Handles one pickup in a chain of collectables: the trigger fires once, shows the tick, then
 * either reveals the next object or reports the win, and last moves the shared counter on and
 * schedules its own removal.
 */
#include "game/gameplay/ObjectController.h"

#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {
// Seconds the object stays in the scene after the pickup; collected_ keeps it from counting again
// in that time.
constexpr float kRemoveDelay = 0.3f;
}  // namespace

void ObjectController::Start() {
    if (Need(Tick, *this, "Tick")) Tick->gameObject()->SetActive(false);
}

void ObjectController::OnTriggerEnter(Collider* other) {
    if (collected_ || !other || !other->gameObject()->CompareTag(tags::Player)) return;
    collected_ = true;
    if (!Need(Tick, *this, "Tick")) return;
    Tick->gameObject()->SetActive(true);
    // Exactly one branch runs, so NextObject may stay empty on the final object and
    // TruckGamePlayHandler on the others.
    if (!isFinalObj) {
        if (!Need(NextObject, *this, "NextObject")) return;
        NextObject->SetActive(true);
    } else {
        if (!Need(TruckGamePlayHandler, *this, "TruckGamePlayHandler")) return;
        TruckGamePlayHandler->SendMessage(messages::JeepGameCompleted);
    }
    if (!Need(objHandler, *this, "objHandler")) return;
    objHandler->UpdateTargetCount();
    GameObject::Destroy(gameObject(), kRemoveDelay);
}

void ObjectController::Describe(Reflect<ObjectController>& r) {
    r.field("NextObject", &ObjectController::NextObject)
        .field("TruckGamePlayHandler", &ObjectController::TruckGamePlayHandler)
        .field("isFinalObj", &ObjectController::isFinalObj)
        .field("objHandler", &ObjectController::objHandler)
        .field("Tick", &ObjectController::Tick);
}
RR_REGISTER(ObjectController)

}  // namespace rr::game
