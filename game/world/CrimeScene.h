#pragma once
// Marks the arrest scene's root; what the scene shows is its children and their animators.
#include "engine/core/Component.h"

namespace rr::game {

class CrimeScene : public Component {
    RR_TYPE(CrimeScene)
};

}  // namespace rr::game
