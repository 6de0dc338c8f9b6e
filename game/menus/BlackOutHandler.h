#pragma once
// The black-out overlay of a drive: while it shows the task's objective panel the game runs at a
// tenth of its speed. A free drive has no objective, so there it never slows the game.
#include "engine/core/Component.h"

namespace rr::game {

class BlackOutHandler : public Component {
    RR_TYPE(BlackOutHandler)
public:
    Ref<GameObject> Objective;  ///< the task's objective panel (may be empty)
    Ref<GameObject> Image;      ///< a picture on the overlay (may be empty)

    /// Slows the game to a tenth and shows the objective, except in a free drive.
    void ShowO();
    /// Normal speed again (also in a free drive); hides the objective.
    void HideO();
    /// Deactivates the overlay's own object.
    void HideBO();
    /// Shows the overlay's picture.
    void ShowBOImge();
};

}  // namespace rr::game
