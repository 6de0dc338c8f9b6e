/*
 * Turns joystick and key input into a turn about the vertical axis and a level step each frame.
 * Update merges both inputs into one stick value, derives the new facing from it, then casts a ray
 * along that facing to decide whether the step is taken. Enabling and disabling just switch the
 * view object.
 */
#include "engine/vehicle/Walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/vehicle/MobileJoystick.h"
#include "engine/vehicle/VehicleRay.h"

namespace rr {
namespace {
constexpr float kWaist = 0.9f;  // metres above the feet where the way ahead is felt
}  // namespace

void Walker::OnEnable() {
    if (GameObject* v = view.get()) v->SetActive(true);
}

void Walker::OnDisable() {
    if (GameObject* v = view.get()) v->SetActive(false);
}

void Walker::Update() {
    glm::vec2 stick{0, 0};
    if (const MobileJoystick* j = joystick.get()) stick = j->value();
    auto key = [](SDL_Scancode a, SDL_Scancode b) { return Input::GetKey(a) || Input::GetKey(b); };
    if (key(SDL_SCANCODE_UP, SDL_SCANCODE_W)) stick.y += 1;
    if (key(SDL_SCANCODE_DOWN, SDL_SCANCODE_S)) stick.y -= 1;
    if (key(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) stick.x += 1;
    if (key(SDL_SCANCODE_LEFT, SDL_SCANCODE_A)) stick.x -= 1;
    // Joystick and keys add up, so a stick at 1 plus W gives 2; the clamp cuts that back to 1.
    stick = glm::clamp(stick, glm::vec2(-1), glm::vec2(1));
    if (stick == glm::vec2(0)) return;
    const float dt = Time::Get().deltaTime;
    Transform& t = transform();
    const glm::quat turn = glm::angleAxis(glm::radians(stick.x * turnSpeed * dt), glm::vec3(0, 1, 0));
    const glm::quat facing = glm::normalize(turn * t.rotation());
    glm::vec3 ahead = facing * glm::vec3(0, 0, 1);
    ahead.y = 0;
    // Flattening shortens a tilted forward axis, so its length is restored; a near-vertical one is
    // left alone to avoid dividing by almost zero.
    if (glm::length(ahead) > 1e-4f) ahead = glm::normalize(ahead);
    const float step = stick.y * walkSpeed * dt;
    glm::vec3 at = t.position();
    // A wall, a barn or a parked vehicle in the way stops the step at waist height; turning on
    // the spot is always free.
    const glm::vec3 waist = at + glm::vec3(0, kWaist, 0);
    // The ray must point the way of travel: a step of -0.1 with radius 0.35 probes 0.45 m behind.
    const glm::vec3 dir = ahead * (step < 0 ? -1.0f : 1.0f);
    SolidHit hit;
    if (!CastSolidRay(waist, waist + dir * (std::fabs(step) + radius), nullptr, gameObject()->layer(), hit))
        at += ahead * step;
    t.SetPositionAndRotation(at, facing);
}

void Walker::Describe(Reflect<Walker>& r) {
    r.field("joystick", &Walker::joystick)
        .field("view", &Walker::view)
        .field("walkSpeed", &Walker::walkSpeed)
        .field("turnSpeed", &Walker::turnSpeed)
        .field("radius", &Walker::radius);
}
RR_REGISTER(Walker)

}  // namespace rr
