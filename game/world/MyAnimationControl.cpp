/*
 * Switches on the Animator of its own object when a collider tagged as the player enters; other
 * colliders are ignored, and a repeat entry only enables it again.
 */
#include "game/world/MyAnimationControl.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void MyAnimationControl::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    if (Animator* a = Need(GetComponent<Animator>(), *this, "the animator")) a->SetEnabled(true);
}

void MyAnimationControl::Describe(Reflect<MyAnimationControl>&) {}

RR_REGISTER(MyAnimationControl)

}  // namespace rr::game
