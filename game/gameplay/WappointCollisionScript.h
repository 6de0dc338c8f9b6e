#pragma once
// A passenger drop point: when the walking passenger reaches it, the passenger stops walking,
// the vehicle's door opens, and the task completes 2 s later.
#include "engine/core/Component.h"

namespace rr::game {

class WappointCollisionScript : public Component {
    RR_TYPE(WappointCollisionScript)
public:
    Ref<GameObject> GameplayControler;  ///< "GamePlayController", told the task is complete
    Ref<GameObject> leftDoor;           ///< the vehicle door carrying its opening animation
    Ref<Component> otherAnimator;       ///< that animation, taken from leftDoor on the first frame

    /// Takes the door's animation and holds it still.
    void Start() override;
    /// The passenger arrives: stop walking, open the door, complete in 2 s.
    void OnTriggerEnter(Collider* other) override;
    /// Tells the gameplay controller the drop is done.
    void GameLevelComplete();
};

}  // namespace rr::game
