#pragma once
// A destination of the nine-level flow: touched (by contact or by entering its trigger) by an
// object carrying its tag, it completes the level through the scene's level manager.
#include <string>

#include "engine/core/Component.h"
#include "game/gameplay/GameManager.h"

namespace rr::game {

class DestinationManager : public Component {
    RR_TYPE(DestinationManager)
public:
    Ref<GameManager> mGameManager;  ///< the scene's level manager, found on the first frame
    std::string Tag;                ///< tag of the object that completes the level

    /// Finds the scene's level manager.
    void Start() override;
    /// A solid touch by the tagged object.
    void OnCollisionEnter(const Collision& collision) override;
    /// The tagged object entering the trigger.
    void OnTriggerEnter(Collider* other) override;

private:
    void Reached(const GameObject* by);
};

}  // namespace rr::game
