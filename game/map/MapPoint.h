#pragma once
// On something the player must reach: on its first frame it makes its own route pointer from a
// template, and the pointer is hidden and shown with it, so a target not yet current (or already
// reached) points nowhere.
#include "engine/core/Component.h"

namespace rr::game {

class MapPoint : public Component {
    RR_TYPE(MapPoint)
public:
    Ref<GameObject> MapPointMidPoint;          ///< the route pointer template; may be empty
    Ref<GameObject> MapPointMidPointInstance;  ///< the pointer made from it

    /// Makes the pointer, aimed at this object from the vehicle tagged "Player".
    void Start() override;
    /// Shows the pointer again with its target.
    void OnEnable() override;
    /// Hides the pointer with its target.
    void OnDisable() override;
};

}  // namespace rr::game
