#pragma once
// Placed in the drive scene with no behaviour of its own; kept so the scene's objects carry it.
#include "engine/core/Component.h"

namespace rr::game {

class RaceLevController : public Component {
    RR_TYPE(RaceLevController)
};

}  // namespace rr::game
