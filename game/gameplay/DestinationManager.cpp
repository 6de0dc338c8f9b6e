/*
 * Turns a touch by the tagged object into a completed level. Solid contacts and trigger entries
 * both end in Reached, which checks the tag and calls the manager that Start looked up.
 */
#include "game/gameplay/DestinationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace rr::game {

void DestinationManager::Start() {
    for (GameObject* root : World::Get().roots())
        if (auto* manager = root->GetComponentInChildren<GameManager>()) {
            // The first manager in root order wins and replaces a reference set beforehand; if the
            // search finds none, that earlier reference stays in use.
            mGameManager = manager;
            return;
        }
    Log::Debug("DestinationManager on " + gameObject()->path() + ": no level manager in the scene");
}

void DestinationManager::OnCollisionEnter(const Collision& collision) { Reached(collision.gameObject); }

void DestinationManager::OnTriggerEnter(Collider* other) { Reached(other ? other->gameObject() : nullptr); }

void DestinationManager::Reached(const GameObject* by) {
    // A trigger event without a collider arrives here as null and is ignored.
    if (!by || !by->CompareTag(Tag)) return;
    if (GameManager* manager = mGameManager.get()) manager->levelComplete();
}

void DestinationManager::Describe(Reflect<DestinationManager>& r) {
    r.field("mGameManager", &DestinationManager::mGameManager).field("Tag", &DestinationManager::Tag);
}

RR_REGISTER(DestinationManager)

}  // namespace rr::game
