/*
 * Settles a race on the first collider with a matching tag to enter the trigger, then passes the
 * result by message to the gameplay controller, which is looked up by name at that moment.
 */
#include "game/gameplay/LevControllerT.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

void Tell(std::string_view message) {
    GameObject* controller = GameObject::Find(objects::GamePlayController);
    if (!controller) {
        Log::Debug("LevControllerT: no GamePlayController to tell " + std::string(message));
        return;
    }
    controller->SendMessage(Name(message));
}

}  // namespace

void LevControllerT::OnTriggerEnter(Collider* other) {
    // Either flag closes the race for both sides. The flags are set before Tell runs, so the race
    // stays decided even when no controller is found.
    if (!other || EnemyWin || PlayerWin) return;
    const GameObject* racer = other->gameObject();
    if (racer->CompareTag(tags::RacerCollider)) {
        EnemyWin = true;
        Tell(messages::GameOver);
    } else if (racer->CompareTag(tags::Player)) {
        PlayerWin = true;
        Tell(messages::FinalGameComplete);
    }
}

void LevControllerT::Describe(Reflect<LevControllerT>& r) {
    r.field("EnemyWin", &LevControllerT::EnemyWin).field("PlayerWin", &LevControllerT::PlayerWin);
}

RR_REGISTER(LevControllerT)

}  // namespace rr::game
