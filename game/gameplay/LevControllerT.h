#pragma once
// A race's finish trigger: whoever crosses it first decides the race. The rival racer first
// fails the task; the player first completes it. Later crossings change nothing.
#include "engine/core/Component.h"

namespace rr::game {

class LevControllerT : public Component {
    RR_TYPE(LevControllerT)
public:
    bool EnemyWin = false;   ///< the rival racer reached the finish first
    bool PlayerWin = false;  ///< the player reached it first

    /// The first racer or player to enter decides the race.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
