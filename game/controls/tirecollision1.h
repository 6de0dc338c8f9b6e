#pragma once
// Ends a stunt run that has stayed in the air: once the vehicle has had fewer than two wheels on
// the ground for 5.5 s of game time, the failure panel shows, the failure sound plays and the
// world stops (time scale 0) until a panel button moves on.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace rr::game {

class tirecollision1 : public Component {
    RR_TYPE(tirecollision1)
public:
    /// The vehicle's four wheels, first four entries used. A wheel model driven by a vehicle
    /// controller asks that controller whether it touches the ground; any other wheel feels for
    /// the ground with a ray `groundReach` metres straight down from its centre.
    std::vector<Ref<GameObject>> vehicle_wheels;
    Ref<GameObject> retry;              ///< the failure panel shown at the timeout
    Asset<AudioClip> levelfailsound;    ///< played once on this object's audio source
    bool value = true;                  ///< the timeout watch is armed
    float groundReach = 0.45f;          ///< metres, for wheels no vehicle controller drives

    /// Arms, starts and stops the watch by the wheels on the ground this frame.
    void Update() override;
    /// Waits 5.5 game seconds, then fails the run.
    Routine Method();

    /// How many of the first four wheels touch the ground now.
    int WheelsOnGround() const;
};

}  // namespace rr::game
