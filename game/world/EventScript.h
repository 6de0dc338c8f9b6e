#pragma once
// Shows a figure when the scene's event fires (an animation reaching its moment, a control).
#include "engine/core/Component.h"

namespace rr::game {

class EventScript : public Component {
    RR_TYPE(EventScript)
public:
    Ref<GameObject> HumanBody;  ///< the figure shown

    /// The event: the figure appears.
    void EventOccure();
    /// Kept for the scene's bindings; does nothing.
    void check() {}
};

}  // namespace rr::game
