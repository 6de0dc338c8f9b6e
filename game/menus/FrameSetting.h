#pragma once
// Lifts the frame-rate cap so the menu and the drive run as fast as the display allows.
#include "engine/core/Component.h"

namespace rr::game {

class FrameSetting : public Component {
    RR_TYPE(FrameSetting)
public:
    /// Asks for 600 frames per second.
    void Start() override;
};

}  // namespace rr::game
