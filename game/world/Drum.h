#pragma once
// A drum that bursts when a player vehicle runs into it: its burst shows, the drum itself goes
// out of sight, and what it names is cleared away two seconds later. It does not end the run.
#include "engine/core/Component.h"

namespace rr::game {

class Drum : public Component {
    RR_TYPE(Drum)
public:
    Ref<GameObject> DestroyThings;  ///< removed 2.0 s after the burst

    /// A player vehicle bursts the drum.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
