#pragma once
// One object to collect. When the player's vehicle drives into it, its tick sounds, the next
// object of the chain appears (or, for the last one, the task is won), the counter moves on, and
// the object is gone 0.3 s later.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/gameplay/ObjectsHander.h"

namespace rr::game {

class ObjectController : public Component {
    RR_TYPE(ObjectController)
public:
    Ref<GameObject> NextObject;            ///< the next object of the chain (unless this is the last)
    Ref<GameObject> TruckGamePlayHandler;  ///< the "GamePlayController" object
    bool isFinalObj = false;               ///< the last object: collecting it wins the task
    Ref<ObjectsHander> objHandler;         ///< the objective's counter
    Ref<AudioSource> Tick;                 ///< its object is shown on pickup, which plays it

    /// Hides the tick until the pickup.
    void Start() override;
    /// The player's vehicle collects the object.
    void OnTriggerEnter(Collider* other) override;

private:
    bool collected_ = false;  // several colliders of one vehicle must not collect it twice
};

}  // namespace rr::game
