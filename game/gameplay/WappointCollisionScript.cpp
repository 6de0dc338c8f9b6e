#include "game/gameplay/WappointCollisionScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kCompleteAfter = 2.0f;  // game seconds: the door swings open meanwhile

// The animation player on an object: the first component of the engine's animator type. Until
// that type exists there is no animation to hold or play, and the drop goes on without it.
Component* AnimationOn(const GameObject* o) {
    static const TypeInfo* animator = Registry::Find("Animator");
    return o && animator ? o->GetComponent(*animator) : nullptr;
}

}  // namespace

void WappointCollisionScript::Start() {
    otherAnimator = AnimationOn(leftDoor.get());
    if (Component* door = otherAnimator.get()) door->SetEnabled(false);
    else Log::Debug("WappointCollisionScript on " + gameObject()->path() + ": no door animation");
}

void WappointCollisionScript::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Human)) return;
    // The passenger's walk plays on its first child (the figure).
    if (Component* walk = AnimationOn(other->gameObject()->GetChild(0))) walk->SetEnabled(false);
    if (Component* door = otherAnimator.get()) door->SetEnabled(true);
    Invoke(Name(calls::GameLevelComplete), kCompleteAfter);
}

void WappointCollisionScript::GameLevelComplete() {
    GameObject* controller = GameplayControler.get();
    if (!controller) {
        Log::Debug("WappointCollisionScript on " + gameObject()->path() + ": no gameplay controller");
        return;
    }
    controller->SendMessage(Name(messages::FinalGameComplete));
}

void WappointCollisionScript::Describe(Reflect<WappointCollisionScript>& r) {
    r.field("GameplayControler", &WappointCollisionScript::GameplayControler)
        .field("leftDoor", &WappointCollisionScript::leftDoor)
        .field("otherAnimator", &WappointCollisionScript::otherAnimator)
        .method("GameLevelComplete", &WappointCollisionScript::GameLevelComplete);
}

RR_REGISTER(WappointCollisionScript)

}  // namespace rr::game
