#pragma once
// The badge of the drive's control-mode button: it shows the picture of the control set in use.
// A tap on the button flips it between the steering-wheel picture and the arrows picture; a set
// chosen elsewhere (tilt or the stick, from the pause panel) puts up that set's picture.
// The icons are drawn with the UI kit as children of the button; the ones not in use are hidden.
#include "engine/core/Component.h"

namespace rr::game {

class TruckControlSwich : public Component {
    RR_TYPE(TruckControlSwich)
public:
    Ref<GameObject> switchBTN;      ///< the control-mode button that carries the icons
    Ref<GameObject> steeringWheel;  ///< the steering-wheel icon
    Ref<GameObject> arrowBTN;       ///< the arrows icon
    Ref<GameObject> tiltIcon;       ///< the tilt icon (may be empty)
    Ref<GameObject> joystickIcon;   ///< the stick icon (may be empty)
    bool isSteering = true;         ///< flipped by every tap; true while the arrows are in use

    /// Flips the icon the button shows.
    void changeController();
    /// Shows the icon of control mode 0..3 (arrows, tilt, wheel, stick); other values change nothing.
    void ShowMode(int mode);

private:
    void ShowOnly(const Ref<GameObject>& icon);  // hides the other icons
};

}  // namespace rr::game
