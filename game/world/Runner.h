#pragma once
// A figure running off along the world's forward axis, picking up pace until it runs a
// constant distance a frame.
#include "engine/core/Component.h"

namespace rr::game {

class Runner : public Component {
    RR_TYPE(Runner)
public:
    float speed = 0.01f;       ///< metres a frame
    float acceleration = 1.0f; ///< added to speed per game second while below 1

    /// Speeds up, then steps forward by speed.
    void Update() override;
};

}  // namespace rr::game
