#pragma once
// Turns its object about its own vertical axis at a steady pace of game time (signs, windmills).
#include "engine/core/Component.h"

namespace rr::game {

class rotateobj : public Component {
    RR_TYPE(rotateobj)
public:
    float speed = 0;  ///< degrees per game second

    /// Turns by speed x frame time.
    void Update() override;
};

}  // namespace rr::game
