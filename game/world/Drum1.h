#pragma once
// A drum spawner that drops its template at the stunt track's chute, a fixed place in the world.
#include "game/world/DrumSpawner.h"

namespace rr::game {

class Drum1 : public DrumSpawner {
    RR_TYPE(Drum1)
public:
    Ref<GameObject> drum;  ///< the template cloned

protected:
    bool Spawn() override;
};

}  // namespace rr::game
