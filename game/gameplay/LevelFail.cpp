#include "game/gameplay/LevelFail.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/controls/downforce.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void LevelFail::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    if (!Need(Gpc, *this, "Gpc")) return;
    // The vehicle is the object that carries the stunt-track script with the respawn marker:
    // the collider's own object as a rule, its parent when a child collider touched first.
    GameObject* vehicle = other->gameObject();
    downforce* aids = vehicle->GetComponentInParent<downforce>();
    if (aids) vehicle = aids->gameObject();

    Gpc->SendMessage(messages::EnableSaveDialouge);
    vehicle->SetActive(false);
    GameObject* marker = aids ? aids->lastpostion.get() : nullptr;
    if (!marker) {
        Log::Debug("LevelFail: " + vehicle->path() + " carries no respawn marker");
        return;
    }
    vehicle->transform().SetPositionAndRotation(marker->transform().position(), glm::quat(1, 0, 0, 0));
    // A body keeps its speed while switched off; a bought continue must not carry on the fall.
    if (auto* body = vehicle->GetComponent<Rigidbody>()) {
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
    }
    Invoke(calls::waitforLifeSaverOption, kDecisionSeconds);
}

void LevelFail::waitforLifeSaverOption() {
    if (Prefs::Get().GetInt(keys::lifeSave) != 0) return;
    if (!Need(Gpc, *this, "Gpc")) return;
    Gpc->SendMessage(messages::DisableSaveDialouge);
    Gpc->SendMessage(messages::GameOver);
}

void LevelFail::Describe(Reflect<LevelFail>& r) {
    r.field("Gpc", &LevelFail::Gpc).method(calls::waitforLifeSaverOption.data(), &LevelFail::waitforLifeSaverOption);
}
RR_REGISTER(LevelFail)

}  // namespace rr::game
