/*
 * Ramps a speed up and moves its object by it each frame.
 */
#include "game/world/Runner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr::game {

void Runner::Update() {
    // Tested before adding, so speed can settle just above 1: 0.99 plus 0.02 stays at 1.01.
    if (speed < 1.0f) speed += acceleration * Time::Get().deltaTime;
    Transform& t = transform();
    t.SetPosition(t.position() + glm::vec3(0, 0, 1) * speed);
}

void Runner::Describe(Reflect<Runner>& r) {
    r.field("speed", &Runner::speed).field("acceleration", &Runner::acceleration);
}

RR_REGISTER(Runner)

}  // namespace rr::game
