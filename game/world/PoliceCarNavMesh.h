#pragma once
// A police car that homes straight in on the player's vehicle: it waits half a second, then
// drives its own position at the player, holds a few metres short, always facing the player,
// and fails the run when the player enters its trigger.
#include "engine/core/Component.h"

namespace rr {
class NavAgent;
}

namespace rr::game {

class PoliceCarNavMesh : public Component {
    RR_TYPE(PoliceCarNavMesh)
public:
    Ref<GameObject> jeep;    ///< the player's vehicle
    Ref<NavAgent> Agent;     ///< the car's own navigation agent; only ever told to stop
    Ref<GameObject> target;  ///< what it drives at: the player's anchor child, from 0.5 s on
    float speed = 0;         ///< metres per second

    /// Schedules SetTarget after the first half second.
    void Start() override;
    /// Chases, holds or just turns, by the distance to the target.
    void Update() override;
    /// The player entering the car's trigger ends the run.
    void OnTriggerEnter(Collider* other) override;

    /// The target becomes the player vehicle's first child.
    void SetTarget();
};

}  // namespace rr::game
