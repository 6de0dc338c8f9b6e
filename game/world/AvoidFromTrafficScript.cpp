/*
 * Turns a physics contact into the end of the run. The collision callback filters by flag and tag,
 * then sends a named message to the gameplay controller instead of calling it, so the two share
 * only the names in GameKeys.h.
 */
#include "game/world/AvoidFromTrafficScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void AvoidFromTrafficScript::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    // Logged ahead of the armed check, so hits show up in the log even while the rule is off.
    Log::Debug("AvoidFromTrafficScript on " + gameObject()->path() + ": hit something tagged \"" +
               c.gameObject->tag() + "\"");
    if (!IsTrafficAvoidCheck || !c.gameObject->CompareTag(tags::TrafficCar)) return;
    GameObject* controller =
        Need(GameObject::Find(objects::GamePlayController), *this, "the object \"GamePlayController\"");
    if (controller) controller->SendMessage(Name(messages::GameOver));
}

void AvoidFromTrafficScript::Describe(Reflect<AvoidFromTrafficScript>& r) {
    r.field("IsTrafficAvoidCheck", &AvoidFromTrafficScript::IsTrafficAvoidCheck);
}

RR_REGISTER(AvoidFromTrafficScript)

}  // namespace rr::game
