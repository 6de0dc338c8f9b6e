/*
 * Registers a component type that has no fields or methods to describe.
 */
#include "game/world/InitialObjectOfLev5.h"

namespace rr::game {

void InitialObjectOfLev5::Describe(Reflect<InitialObjectOfLev5>&) {}

RR_REGISTER(InitialObjectOfLev5)

}  // namespace rr::game
