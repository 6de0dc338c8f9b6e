/*
 * Awake schedules Enables once, and Enables then activates the listed objects in order. An entry
 * that is not set is passed over and the rest still come on.
 */
#include "game/world/GameObjectsForcFullyEnable.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kDelay = 0.3f;  // after the controller has cleared away what the task does not use

}  // namespace

// Enables is scheduled by name, not by function pointer, and Describe registers that method;
// rename them together.
void GameObjectsForcFullyEnable::Awake() { Invoke(Name(calls::Enables), kDelay); }

void GameObjectsForcFullyEnable::Enables() {
    for (const Ref<GameObject>& o : ObjectsToEnable)
        if (GameObject* on = Need(o, *this, "ObjectsToEnable entry")) on->SetActive(true);
}

void GameObjectsForcFullyEnable::Describe(Reflect<GameObjectsForcFullyEnable>& r) {
    r.field("ObjectsToEnable", &GameObjectsForcFullyEnable::ObjectsToEnable)
        .method("Enables", &GameObjectsForcFullyEnable::Enables);
}

RR_REGISTER(GameObjectsForcFullyEnable)

}  // namespace rr::game
