#pragma once
// The menu's loading spinner: the panels that start a drive switch it on; it spins, and one game
// second after it first shows it loads the gameplay scene.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rr::game {

class LoadingSpin : public Component {
    RR_TYPE(LoadingSpin)
public:
    glm::vec3 rotationDirection{0};  ///< spin about its own x, y, z axes, degrees per second

    /// Starts the one-second wait before the drive loads.
    void Start() override;
    /// Turns by rotationDirection times the frame's game time.
    void Update() override;
    /// Waits one game second, then loads the gameplay scene in one go.
    Routine LoadGamePlay();
};

}  // namespace rr::game
