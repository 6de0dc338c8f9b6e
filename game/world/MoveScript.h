#pragma once
// Sets its object rolling straight ahead at 3 m/s of game time once told to, and for good.
#include "engine/core/Component.h"

namespace rr::game {

class MoveScript : public Component {
    RR_TYPE(MoveScript)
public:
    bool IsMove = false;  ///< true once moving

    /// From now on, moves forward.
    void Move() { IsMove = true; }
    /// 3 m along its own forward axis per game second while moving.
    void Update() override;
};

}  // namespace rr::game
