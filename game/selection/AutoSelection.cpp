/*
 * Switches on the object set as RotationObj when the component starts, and does nothing after
 * that.
 */
#include "game/selection/AutoSelection.h"

#include "game/selection/SelectionLook.h"

namespace rr::game {

void AutoSelection::Start() { Show(RotationObj, true, *this, "RotationObj"); }

void AutoSelection::Describe(Reflect<AutoSelection>& r) { r.field("RotationObj", &AutoSelection::RotationObj); }

RR_REGISTER(AutoSelection)

}  // namespace rr::game
