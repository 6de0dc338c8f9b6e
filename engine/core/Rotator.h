#pragma once
// Turns its object at a steady rate in game time (a showroom turntable, a spinner), so it stands
// still while the game is paused.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rr {

class Rotator : public Component {
    RR_TYPE(Rotator)
public:
    glm::vec3 degreesPerSecond{0};  ///< about the object's own x, y, z axes, degrees per game second

    /// Turns the local rotation by degreesPerSecond times the frame's game time.
    void Update() override;
};

}  // namespace rr
