#pragma once
// The driving guide of a player's first drives: gas first, then the brake, then steering, each
// hint over the real button, the game slowed to 0.3 while the brake and steering hints show, and
// a short "ready to go" at the end. The step is saved ("guideanimvalue1"), so a guide left half
// way goes on from there in the next drive and a finished one never returns. Every drive also
// starts on the arrow buttons, and the control-mode buttons come here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/vehicle/MobileControls.h"

namespace rr::game {

class gameplayguide : public Component {
    RR_TYPE(gameplayguide)
public:
    Ref<MobileControls> buttonchange;          ///< the touch controls: receive the mode
    std::vector<Ref<GameObject>> Gameplayguides;  ///< hints: [0] gas, [1] brake, [2] steering
    std::vector<Ref<GameObject>> gameplaybuttons;  ///< [0] gas, [1] brake, [2] and [3] the steering buttons
    Ref<GameObject> textreadytogo;             ///< the closing message
    int animvalue = 0;                         ///< the guide's step, as saved
    bool flag = true;                          ///< the guide still runs in this drive

    /// Arrow buttons; the saved step; on a first drive all driving buttons hidden for 5 s.
    void Start() override;
    /// Watches the gas, then the brake, for the player's first press.
    void Update() override;

    /// Shows the gas button and its hint.
    void enablegasguide();
    /// Slows the game and shows the brake hint.
    void Brakeanimtrue();
    /// Slows the game and shows the steering hint.
    void enablerightleftanimtrue();
    /// The player steered: normal speed, the guide finished and saved, "ready to go" for 1 s.
    void enablerightleftanimfalse();
    /// Hides the closing message.
    void disablereadytogo();
    /// Hides the brake hint.
    void Onswipeandleftrightclick();
    /// Sets the touch controls' mode (0 arrows, 1 tilt, 2 wheel, 3 joystick; others ignored).
    void OnControlChangeclick(int n);
};

}  // namespace rr::game
