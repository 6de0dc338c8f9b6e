#include "game/world/Drum1.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {
namespace {

// The mouth of the drop chute on the stunt track.
constexpr glm::vec3 kChute{-17.59f, 23.73f, -64.91f};

}  // namespace

bool Drum1::Spawn() {
    const GameObject* original = Need(drum, *this, "drum");
    if (!original) return false;
    GameObject::Instantiate(original, kChute, glm::quat(1, 0, 0, 0));
    return true;
}

void Drum1::Describe(Reflect<Drum1>& r) {
    r.field("next_spawn_time", static_cast<float Drum1::*>(&Drum1::next_spawn_time)).field("drum", &Drum1::drum);
}

RR_REGISTER(Drum1)

}  // namespace rr::game
