#pragma once
// Sets its animator's "Direction" parameter to play backwards, on its first frame.
#include "engine/core/Component.h"

namespace rr::game {

class AnimationController : public Component {
    RR_TYPE(AnimationController)
public:
    /// "Direction" = -1 on the animator of this object.
    void Start() override;
    /// Kept for the scene's bindings; does nothing.
    void ReverseAnimation() {}
};

}  // namespace rr::game
