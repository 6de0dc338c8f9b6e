/*
 * Finds the controller by name on every call, so callers hold no reference to it; without one it
 * reports and returns.
 */
#include "game/world/PoliceReport.h"

#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void TellGameOver(const Component& from) {
    GameObject* controller = GameObject::Find(objects::GamePlayController);
    if (!controller) {
        Missing(from, "no GamePlayController to tell GameOver");
        return;
    }
    controller->SendMessage(Name(messages::GameOver));
}

}  // namespace rr::game
