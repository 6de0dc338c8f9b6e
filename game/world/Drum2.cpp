/*
 * Supplies the cloning step for the timer in DrumSpawner, with a template found by tag and a
 * marker that gives the place.
 */
#include "game/world/Drum2.h"

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

const glm::vec3 kOnItsSide{0, 0, 90};  // degrees about world Z

}  // namespace

bool Drum2::Spawn() {
    GameObject* original = Need(GameObject::FindWithTag(tags::Pickup), *this, "an object tagged \"Pickup\"");
    if (!original) return false;
    DrumPosition = original;
    const GameObject* at = Need(drum, *this, "drum");
    if (!at) return false;
    // The marker's own rotation is not used; each clone gets the fixed 90 degree turn.
    GameObject::Instantiate(original, at->transform().position(), FromEulerDegrees(kOnItsSide));
    return true;
}

void Drum2::Describe(Reflect<Drum2>& r) {
    // The field belongs to the base class, so its address has the type float DrumSpawner::*; the
    // cast makes it a member pointer of Drum2.
    r.field("next_spawn_time", static_cast<float Drum2::*>(&Drum2::next_spawn_time))
        .field("drum", &Drum2::drum)
        .field("DrumPosition", &Drum2::DrumPosition);
}

RR_REGISTER(Drum2)

}  // namespace rr::game
