#pragma once
// An overlay that takes itself away once the scene says it has done its work.
#include "engine/core/Component.h"

namespace rr::game {

class BlackOutControll : public Component {
    RR_TYPE(BlackOutControll)
public:
    /// Deactivates the overlay's own object.
    void hide();
};

}  // namespace rr::game
