/*
 * Switches on a hurdle's animator when a collider tagged Player enters the trigger.
 */
#include "game/world/CollidersTouch.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
void CollidersTouch::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    GameObject* hurdle = Need(Hardle, *this, "Hardle");
    if (!hurdle) return;
    // Only the animator is enabled, not the object, so the hurdle can stand in view before it
    // moves. Later entries just set the same state again.
    if (Animator* a = Need(hurdle->GetComponent<Animator>(), *this, "the hurdle's animator")) a->SetEnabled(true);
}

void CollidersTouch::Describe(Reflect<CollidersTouch>& r) { r.field("Hardle", &CollidersTouch::Hardle); }

RR_REGISTER(CollidersTouch)

}  // namespace rr::game
