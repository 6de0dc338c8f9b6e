#pragma once
// Placed in the drive scene with no behaviour of its own; kept so the scene's objects carry it.
#include "engine/core/Component.h"

namespace rr::game {

class InitialObjectOfLev5 : public Component {
    RR_TYPE(InitialObjectOfLev5)
};

}  // namespace rr::game
