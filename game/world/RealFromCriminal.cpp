/*
 * Logs this object's path whenever a Player-tagged collider enters; a null or differently tagged
 * one is ignored, and the run is not affected.
 */
#include "game/world/RealFromCriminal.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void RealFromCriminal::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->CompareTag(tags::Player))
        Log::Info("RealFromCriminal on " + gameObject()->path() + ": the player is at the criminal");
}

void RealFromCriminal::Describe(Reflect<RealFromCriminal>&) {}

RR_REGISTER(RealFromCriminal)

}  // namespace rr::game
