/*
 * Lowers the mass of the player's body at a tagged spot and puts it back through a delayed call to
 * wait. ownKg_ carries the original mass between the two.
 */
#include "game/controls/setcom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kLightKg = 400;
constexpr float kLightSeconds = 2.0f;

}  // namespace

void setcom::Start() {
    GameObject* player = GameObject::FindWithTag(tags::Player);
    if (!player) {
        Log::Debug("setcom on " + gameObject()->path() + ": no object tagged Player");
        return;
    }
    // A player without a body leaves rb empty, which OnTriggerEnter then reports.
    rb = player->GetComponent<Rigidbody>();
}

void setcom::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::setcomvalue)) return;
    Rigidbody* body = rb.get();
    if (!body) {
        Log::Debug("setcom on " + gameObject()->path() + ": no body to lighten");
        return;
    }
    // A second spot within the 2 s must not take the light mass for the vehicle's own.
    if (ownKg_ == 0) ownKg_ = body->mass();
    body->SetMass(kLightKg);
    Invoke(Name(calls::wait), kLightSeconds);
}

// Restores only a mass that was stored, then clears it so the next spot reads the body's mass
// afresh; a second call in a row changes nothing.
void setcom::wait() {
    Rigidbody* body = rb.get();
    if (body && ownKg_ > 0) body->SetMass(ownKg_);
    ownKg_ = 0;
}

void setcom::Describe(Reflect<setcom>& r) {
    r.field("rb", &setcom::rb).method("wait", &setcom::wait);
}

RR_REGISTER(setcom)

}  // namespace rr::game
