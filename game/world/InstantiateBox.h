#pragma once
// A crate chute: a copy of the crate template every five game seconds, where the template hangs.
#include "game/world/DrumSpawner.h"

namespace rr::game {

class InstantiateBox : public DrumSpawner {
    RR_TYPE(InstantiateBox)
public:
    Ref<GameObject> Box;  ///< the template; the scene keeps it hidden, each copy appears at its pose

protected:
    bool Spawn() override;
};

}  // namespace rr::game
