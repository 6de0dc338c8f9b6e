#pragma once
// The icon of the drive's control-mode button: it flips between the steering-wheel picture and
// the arrows picture each time the button is tapped, so it always offers the other control set.
// The icons are drawn with the UI kit as children of the button; the one not offered is hidden.
#include "engine/core/Component.h"

namespace rr::game {

class TruckControlSwich : public Component {
    RR_TYPE(TruckControlSwich)
public:
    Ref<GameObject> switchBTN;      ///< the control-mode button that carries both icons
    Ref<GameObject> steeringWheel;  ///< the steering-wheel icon
    Ref<GameObject> arrowBTN;       ///< the arrows icon
    bool isSteering = true;         ///< flipped by every tap

    /// Flips the icon the button shows.
    void changeController();
};

}  // namespace rr::game
