#pragma once
// What the two drum spawners share: a clone every 5.0 game seconds, the first 5.0 s after the
// spawner's first frame, at most one a frame, nothing while the game is paused.
#include "engine/core/Component.h"

namespace rr::game {

class DrumSpawner : public Component {
public:
    float next_spawn_time = 0;  ///< game time of the next clone

    /// The first clone is due 5.0 s from now.
    void Start() override;
    /// One clone when one is due.
    void Update() override;

protected:
    /// Makes one clone; false when it could not, so the same one is tried again next frame.
    virtual bool Spawn() = 0;
};

}  // namespace rr::game
