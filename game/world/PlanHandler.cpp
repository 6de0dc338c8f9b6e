/*
 * Passes the player's entry on to another object: it finds the PathFollower on Plan and enables
 * it. If Plan or its follower is missing, nothing is set off; a repeat entry only enables it
 * again.
 */
#include "game/world/PlanHandler.h"

#include "engine/ai/PathFollower.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void PlanHandler::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    GameObject* plan = Need(Plan, *this, "Plan");
    if (!plan) return;
    if (PathFollower* path = Need(plan->GetComponent<PathFollower>(), *this, "the path follower on Plan"))
        path->SetEnabled(true);
}

void PlanHandler::Describe(Reflect<PlanHandler>& r) { r.field("Plan", &PlanHandler::Plan); }

RR_REGISTER(PlanHandler)

}  // namespace rr::game
