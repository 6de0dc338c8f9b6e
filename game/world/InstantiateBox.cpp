#include "game/world/InstantiateBox.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {

bool InstantiateBox::Spawn() {
    const GameObject* box = Need(Box, *this, "Box");
    if (!box) return false;
    GameObject* copy = GameObject::Instantiate(box, box->transform().position(), box->transform().rotation());
    copy->SetActive(true);  // the template waits hidden; a copy is a crate in play
    return true;
}

void InstantiateBox::Describe(Reflect<InstantiateBox>& r) {
    r.field("next_spawn_time", static_cast<float InstantiateBox::*>(&InstantiateBox::next_spawn_time))
        .field("Box", &InstantiateBox::Box);
}

RR_REGISTER(InstantiateBox)

}  // namespace rr::game
