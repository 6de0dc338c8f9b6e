/*
 * Registers the component with an empty field description, so reflection lists nothing.
 */
#include "game/world/RaceLevController.h"

namespace rr::game {

void RaceLevController::Describe(Reflect<RaceLevController>&) {}

RR_REGISTER(RaceLevController)

}  // namespace rr::game
