#pragma once
// The criminal's getaway car of task 5. It and its route exist in task 5 only. When the player
// touches it the criminal is busted: the car stops dead, the busted banner shows for a second,
// the vehicle camera goes off and the arrest scene shows.
#include "engine/core/Component.h"

namespace rr::game {

class EnemyScript : public Component {
    RR_TYPE(EnemyScript)
public:
    Ref<GameObject> BustedController;    ///< the busted banner
    Ref<GameObject> PausedController;    ///< the pause panel (held for the scene)
    Ref<GameObject> GamePlayController;  ///< the gameplay controller (held for the scene)
    Ref<GameObject> CriminalAnim;        ///< the arrest scene, hidden until the catch
    bool CollisionFlage = false;         ///< true once the criminal has been caught
    Ref<GameObject> wayPoints;           ///< the criminal's route
    int Lnum = 0;                        ///< the task being driven, read at start

    /// Keeps the criminal and its route in task 5 only.
    void Start() override;
    /// The player touching the criminal is the catch.
    void OnTriggerEnter(Collider* other) override;

    /// Hides the busted banner (a second after the catch).
    void ClosedBustedController();
    /// Hides the busted banner (the pause button).
    void PausedClick();
};

}  // namespace rr::game
