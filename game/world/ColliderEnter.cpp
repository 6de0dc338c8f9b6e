/*
 * Steps through three car models by switching their objects on and off, with Count as the stage.
 * The trigger callback ignores what entered, so every entry counts as a pass.
 */
#include "game/world/ColliderEnter.h"

#include "engine/core/Log.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {

void ColliderEnter::OnTriggerEnter(Collider*) {
    if (Count == 0) {
        // The chain stops at the first Show that returns false, and Count then stays 0, so the
        // next pass tries the whole swap again.
        if (!Show(Car1, false, *this, "Car1") || !Show(Car1Tyres, false, *this, "Car1Tyres") ||
            !Show(Car2, true, *this, "Car2") || !Show(Car2Tyres, true, *this, "Car2Tyres"))
            return;
        Count = 1;
    } else if (Count == 1) {
        // Count stays 1: every later pass shows the third car again.
        if (Show(Car2, false, *this, "Car2") && Show(Car2Tyres, false, *this, "Car2Tyres") &&
            Show(Car3, true, *this, "Car3"))
            Show(Car3Tyres, true, *this, "Car3Tyres");
    } else {
        // The callback itself only ever stores 1, so another stage, such as 2, comes from outside
        // through the public field.
        Log::Debug("ColliderEnter on " + gameObject()->path() + ": no swap at stage " + std::to_string(Count));
    }
}

void ColliderEnter::Describe(Reflect<ColliderEnter>& r) {
    r.field("Car1", &ColliderEnter::Car1)
        .field("Car1Tyres", &ColliderEnter::Car1Tyres)
        .field("Car2", &ColliderEnter::Car2)
        .field("Car2Tyres", &ColliderEnter::Car2Tyres)
        .field("Car3", &ColliderEnter::Car3)
        .field("Car3Tyres", &ColliderEnter::Car3Tyres)
        .field("Count", &ColliderEnter::Count);
}

RR_REGISTER(ColliderEnter)

}  // namespace rr::game
