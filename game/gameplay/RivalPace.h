#pragma once
// The race rival's pace, set by the vehicle the player drives: every vehicle the showroom sells
// has its own top speed, and a rival as fast as the slowest would be out of reach for it and no
// match for the fastest. With the pace of each vehicle, a good run wins in every one of them
// with a few seconds to spare and a poor one loses. The rival waits on the line until the
// player's vehicle is under control (GO), as the player does.
#include <vector>

#include "engine/ai/CarAI.h"
#include "engine/core/Component.h"

namespace rr::game {

class RivalPace : public Component {
    RR_TYPE(RivalPace)
public:
    Ref<CarAI> racer;                 ///< the rival's driver; empty: the one on this object
    std::vector<float> topSpeeds;     ///< km/h the rival may drive, by the player's vehicle index

    /// Sets the rival's speed limit for the vehicle chosen ("SelectedBus"); a vehicle without an
    /// entry leaves the racer's own limit.
    void Start() override;
    /// Lets the rival go at GO: the first frame the player's vehicle answers its controls.
    void Update() override;

private:
    bool started_ = false;
};

}  // namespace rr::game
