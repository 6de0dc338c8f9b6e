#pragma once
// Switches other objects on and off from scene wiring: a button's binding names this component
// and the panel to open or close as its object argument, so menus need no code of their own to
// show and hide their pages.
#include "engine/core/Component.h"

namespace rr {

class Activator : public Component {
    RR_TYPE(Activator)
public:
    /// Switches `target` on (its own active flag); a missing target does nothing.
    void Activate(GameObject* target);
    /// Switches `target` off; a missing target does nothing.
    void Deactivate(GameObject* target);
};

}  // namespace rr
