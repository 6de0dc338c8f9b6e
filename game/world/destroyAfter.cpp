/*
 * Accumulates frame time and destroys its own object at the limit.
 */
#include "game/world/destroyAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr::game {

void destroyAfter::Update() {
    timer += Time::Get().deltaTime;
    if (timer >= destroyTime) GameObject::Destroy(gameObject());
}

void destroyAfter::Describe(Reflect<destroyAfter>& r) {
    // Timer is a field too: preset to 2 with destroyTime 5, it leaves 3 seconds.
    r.field("destroyTime", &destroyAfter::destroyTime).field("timer", &destroyAfter::timer);
}

RR_REGISTER(destroyAfter)

}  // namespace rr::game
