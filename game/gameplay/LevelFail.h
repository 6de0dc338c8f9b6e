#pragma once
// A fail zone under a stunt track. A vehicle falling into it vanishes and waits at its respawn
// marker, upright, while the continue dialog offers 10 s to buy it back; left unanswered, the
// dialog closes and the drive is over.
#include "engine/core/Component.h"

namespace rr::game {

class LevelFail : public Component {
    RR_TYPE(LevelFail)
public:
    Ref<GameObject> Gpc;  ///< the "GamePlayController" object

    /// Seconds the player has to buy the continue.
    static constexpr float kDecisionSeconds = 10.0f;

    /// The player's vehicle falls in.
    void OnTriggerEnter(Collider* other) override;
    /// Ten seconds after the fall: no continue bought, the drive ends.
    void waitforLifeSaverOption();
};

}  // namespace rr::game
