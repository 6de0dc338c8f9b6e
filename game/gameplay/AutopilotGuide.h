#pragma once
// What the autopilot drives to in a task: the target the task shows now (the revealed
// checkpoint, parcel or photo spot, else the finish, the race banner or the thief on the run),
// then the ones its chain reveals after it, so the autopilot can slow for the corner at each; and
// which triggers end the run (fail pads, fans), so it keeps off them. Both are named for every
// autopilot the moment the game is linked in.
#include <vector>

#include "engine/core/GameObject.h"

namespace rr::game {

/// The current task's targets from the one shown now; empty when none is shown.
std::vector<GameObject*> CurrentTargets();

}  // namespace rr::game
