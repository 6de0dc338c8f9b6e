#pragma once
// A full-screen blur on the camera it sits on: each frame keeps a share of the last one, so fast
// movement smears (nitro). Switched by the component's enabled flag.
#include "engine/core/Component.h"

namespace rr {

class MotionBlur : public Component {
    RR_TYPE(MotionBlur)
public:
    float amount = 0.6f;  ///< 0..1: how much of the previous frame stays on screen
};

}  // namespace rr
