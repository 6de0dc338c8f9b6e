/*
 * Swaps a tapped prop for a clone of its broken version at the same position and rotation.
 */
#include "game/world/Broken.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {

void Broken::OnPointerTap() {
    // Checked before anything changes, so a prop without a broken version stays whole.
    const GameObject* pieces = Need(Destruction_Thing, *this, "Destruction_Thing");
    if (!pieces) return;
    GameObject::Instantiate(pieces, transform().position(), transform().rotation());
    GameObject::Destroy(gameObject());
}

void Broken::Describe(Reflect<Broken>& r) { r.field("Destruction_Thing", &Broken::Destruction_Thing); }

RR_REGISTER(Broken)

}  // namespace rr::game
