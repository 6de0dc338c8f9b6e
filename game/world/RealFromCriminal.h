#pragma once
// A trigger near the criminal that only notes in the log when the player comes by.
#include "engine/core/Component.h"

namespace rr::game {

class RealFromCriminal : public Component {
    RR_TYPE(RealFromCriminal)
public:
    /// The player entering writes one log line.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
