#include "game/controls/setcom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kLightKg = 400;
constexpr float kNormalKg = 1000;
constexpr float kLightSeconds = 2.0f;

}  // namespace

void setcom::Start() {
    GameObject* player = GameObject::FindWithTag(tags::Player);
    if (!player) {
        Log::Debug("setcom on " + gameObject()->path() + ": no object tagged Player");
        return;
    }
    rb = player->GetComponent<Rigidbody>();
}

void setcom::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::setcomvalue)) return;
    Rigidbody* body = rb.get();
    if (!body) {
        Log::Debug("setcom on " + gameObject()->path() + ": no body to lighten");
        return;
    }
    body->SetMass(kLightKg);
    Invoke(Name(calls::wait), kLightSeconds);
}

void setcom::wait() {
    if (Rigidbody* body = rb.get()) body->SetMass(kNormalKg);
}

void setcom::Describe(Reflect<setcom>& r) {
    r.field("rb", &setcom::rb).method("wait", &setcom::wait);
}

RR_REGISTER(setcom)

}  // namespace rr::game
