#pragma once
// A drum spawner that clones whatever the scene tags "Pickup", lying on its side at a marker.
#include "game/world/DrumSpawner.h"

namespace rr::game {

class Drum2 : public DrumSpawner {
    RR_TYPE(Drum2)
public:
    Ref<GameObject> drum;          ///< the marker whose position the clones take
    Ref<GameObject> DrumPosition;  ///< the template last found; looked up again at every spawn

protected:
    bool Spawn() override;
};

}  // namespace rr::game
