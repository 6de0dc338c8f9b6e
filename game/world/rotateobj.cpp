/*
 * Rotates its object by a time-scaled step each frame.
 */
#include "game/world/rotateobj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr::game {

// At speed 90, a 0.02 second frame turns 1.8 degrees.
void rotateobj::Update() { transform().Rotate({0, speed * Time::Get().deltaTime, 0}); }

void rotateobj::Describe(Reflect<rotateobj>& r) { r.field("speed", &rotateobj::speed); }

RR_REGISTER(rotateobj)

}  // namespace rr::game
