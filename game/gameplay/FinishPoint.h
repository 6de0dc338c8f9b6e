#pragma once
// A finish trigger: the first time the player's vehicle crosses it, the newest unlocked task
// advances the unlock counter, the world slows to a fifth for a moment, the finishing camera
// shows, the vehicle package is held on left and brake for a while, and the completion dialog
// opens a little over two game seconds later.
#include "engine/core/Component.h"

namespace rr::game {

class FinishPoint : public Component {
    RR_TYPE(FinishPoint)
public:
    Ref<GameObject> leftbutton;           ///< driving control held pressed while finishing
    Ref<GameObject> breakbutton;          ///< driving control held pressed while finishing
    Ref<GameObject> finishcamera;         ///< shown from the moment of finishing
    Ref<GameObject> PlayerCar;            ///< the player's vehicle; found by its tag while empty
    Ref<GameObject> levelcompletedialog;  ///< this route's completion dialog
    bool islevelWin = false;              ///< the finish has been reached; later contacts do nothing

    /// Looks for the player's vehicle while none is known.
    void Update() override;
    /// The player's vehicle reaching the finish starts the finishing sequence, once.
    void OnTriggerEnter(Collider* other) override;

    /// The finishing sequence.
    Routine level_complete();
    /// Both controls report pressed to the vehicle package.
    void enablepressing();
    /// Both controls report released.
    void disablepressing();
    /// Normal time again after the finishing slow motion.
    void enabletruetimescale();

private:
    void Press(bool on);
};

}  // namespace rr::game
