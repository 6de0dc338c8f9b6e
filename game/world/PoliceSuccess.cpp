/*
 * Passes a collision on to TellGameOver when the other object exists and is tagged Player; it has
 * no fields to reflect.
 */
#include "game/world/PoliceSuccess.h"

#include "engine/physics/Collision.h"
#include "game/state/GameKeys.h"
#include "game/world/PoliceReport.h"

namespace rr::game {

void PoliceSuccess::OnCollisionEnter(const Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag(tags::Player)) TellGameOver(*this);
}

void PoliceSuccess::Describe(Reflect<PoliceSuccess>&) {}

RR_REGISTER(PoliceSuccess)

}  // namespace rr::game
