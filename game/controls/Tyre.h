#pragma once
// Spins a tyre model steadily, at 72 degrees a second about its own X axis (a display tyre, a
// tyre on a stand).
#include "engine/core/Component.h"

namespace rr::game {

class Tyre : public Component {
    RR_TYPE(Tyre)
public:
    Ref<GameObject> Tire;  ///< the model turned

    /// Turns the model.
    void Update() override;
};

}  // namespace rr::game
