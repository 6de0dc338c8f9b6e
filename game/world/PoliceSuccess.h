#pragma once
// A police body (a roadblock, a police car's shell) that fails the run when the player's
// vehicle crashes into it. Only a real collision counts, never a trigger overlap.
#include "engine/core/Component.h"

namespace rr::game {

class PoliceSuccess : public Component {
    RR_TYPE(PoliceSuccess)
public:
    /// The player's vehicle hitting the body ends the run.
    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace rr::game
