#include "game/world/CollidersTouch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

const char* const kAnimator = "Animator";

}  // namespace

void CollidersTouch::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    GameObject* hurdle = Need(Hardle, *this, "Hardle");
    if (!hurdle) return;
    const TypeInfo* animator = Need(Registry::Find(kAnimator), *this, "the animator type");
    if (!animator) return;
    if (Component* a = Need(hurdle->GetComponent(*animator), *this, "the hurdle's animator")) a->SetEnabled(true);
}

void CollidersTouch::Describe(Reflect<CollidersTouch>& r) { r.field("Hardle", &CollidersTouch::Hardle); }

RR_REGISTER(CollidersTouch)

}  // namespace rr::game
