#pragma once
// Removes its object once it has been around for destroyTime game seconds.
#include "engine/core/Component.h"

namespace rr::game {

class destroyAfter : public Component {
    RR_TYPE(destroyAfter)
public:
    float destroyTime = 5.0f;  ///< game seconds it lives
    float timer = 0;           ///< game seconds so far

    /// Counts the frame time; at destroyTime the object goes.
    void Update() override;
};

}  // namespace rr::game
