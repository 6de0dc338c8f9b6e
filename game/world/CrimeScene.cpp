/*
 * Registers a component that has no fields or behaviour of its own.
 */
#include "game/world/CrimeScene.h"

namespace rr::game {

void CrimeScene::Describe(Reflect<CrimeScene>&) {}

RR_REGISTER(CrimeScene)

}  // namespace rr::game
